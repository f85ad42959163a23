// The files a program wrote under a folder, told from outside: each regular file's identity
// before and after (a rename over it brings a new inode, a write a new change time).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace bench {

struct FileState {
  unsigned long long inode = 0;
  long long changedNanos = 0;  // st_ctim: any write, truncation or rename of it
  long long size = 0;
  bool operator==(const FileState&) const = default;
};

using FolderState = std::map<std::string, FileState>;  // by path below the folder

// Every regular file below `folder`; nothing where it does not exist.
FolderState ReadFolderState(const std::filesystem::path& folder);

// Files that are new in `after`, or whose state changed, by path.
std::vector<std::string> WrittenFiles(const FolderState& before, const FolderState& after);

}  // namespace bench
