// Reading and replacing a small file of the user's through one resolved place: its
// folder is opened once, walking the path a component at a time without letting the
// kernel follow links, so a link swapped in between a read and a write cannot send
// the write elsewhere. Links are followed only when they are the user's own (or
// root's), and a folder or file that other users can write is refused. A file is
// replaced so that a crash or a full disk leaves either the old contents or the new,
// never a torn mix: a temporary file in the same opened folder, flushed to the disk,
// renamed over the old one, then the folder's entry flushed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace tavorin::posix {

// Why a place was refused; their messages are plain words for the user.
enum class Untrusted {
  kOthersMayWrite = 1,  // the file or its folder is writable by other users, or theirs
  kOthersLink,          // a link on the way is another user's
};
std::error_code MakeErrorCode(Untrusted reason);

// What reading a small file found.
enum class FileRead {
  kRead,      // `contents` holds the whole file
  kMissing,   // nothing there (nor the folder that would hold it)
  kTooLarge,  // over the limit: not read
  kNotAFile,  // a folder, a pipe, a device
  kFailed,    // there, but it would not open or read (`error` says why)
  kRefused,   // other users could have changed it (`error` says how): not read
};

struct SmallFile {
  FileRead status = FileRead::kMissing;
  std::string contents;
  std::error_code error;
};

// Reads the regular file at `path` (the user's own links followed) when it holds at
// most `limit` bytes.
SmallFile ReadSmallFile(const std::filesystem::path& path, std::size_t limit);

// The file's contents when it is a regular file of at most `limit` bytes; empty otherwise.
std::string ReadSmallFileText(const std::filesystem::path& path, std::size_t limit);

// What an update makes of the file as it stands (`now`): its new contents, or, in
// `refusal`, in plain words why it is to be left as it is.
using Updater = std::function<std::string(const SmallFile& now, std::string& refusal)>;

struct FileUpdate {
  std::error_code error;  // what kept the new contents out; empty when they are in place
  std::string refusal;    // the update's own reason to leave the file as it is
};

// Reads the file at the end of `path`'s links and replaces it with what `update` makes
// of it, through the one folder resolved for both, so that a settings file linked into
// a dotfiles folder stays a link and its target changes. Creates missing folders
// (owner-only), keeps the old file's permissions, refuses to replace anything but a
// regular file and any place ReadSmallFile refuses.
[[nodiscard]] FileUpdate UpdateFileAtomically(const std::filesystem::path& path, std::size_t limit,
                                              const Updater& update);

}  // namespace tavorin::posix
