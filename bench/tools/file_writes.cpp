/*
 * Takes snapshots of the regular files below a folder and compares two of them by path.
 */
#include "file_writes.h"

#include <sys/stat.h>

#include <system_error>

namespace bench {

namespace fs = std::filesystem;

FolderState ReadFolderState(const fs::path& folder) {
  FolderState state;
  std::error_code error;
  // The error code keeps a missing folder from throwing: the loop does not start and the map stays
  // empty.
  for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end;
       entry.increment(error)) {
    struct stat info {};
    // lstat does not follow symbolic links, so a link itself is left out, as is a file that
    // vanished meanwhile.
    if (lstat(entry->path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    state[fs::relative(entry->path(), folder).string()] = FileState{
        static_cast<unsigned long long>(info.st_ino),
        static_cast<long long>(info.st_ctim.tv_sec) * 1'000'000'000 + info.st_ctim.tv_nsec,
        static_cast<long long>(info.st_size)};
  }
  return state;
}

std::vector<std::string> WrittenFiles(const FolderState& before, const FolderState& after) {
  std::vector<std::string> written;
  for (const auto& [path, state] : after) {
    const auto found = before.find(path);
    // Walking the later snapshot means deleted files are not reported.
    if (found == before.end() || !(found->second == state)) written.push_back(path);
  }
  return written;
}

}  // namespace bench
