#include "platform/posix/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/posix/unique_fd.h"

namespace tavorin::posix {

namespace {

bool WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

void SyncFolder(const std::filesystem::path& folder) {
  // Makes the rename itself durable; a file system that cannot sync a folder
  // still has the new file in place, so a failure here changes nothing.
  const UniqueFd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir) {
    ::fsync(dir.Get());
  }
}

}  // namespace

bool ReplaceFileAtomically(const std::filesystem::path& path, std::string_view contents) {
  const std::filesystem::path folder = path.parent_path();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return false;
  }
  std::string hidden = ".";
  hidden += path.filename().string();
  hidden += ".XXXXXX";
  std::string pattern = (folder / hidden).string();
  const UniqueFd file(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!file) {
    return false;
  }
  const bool written = WriteAll(file.Get(), contents) && ::fsync(file.Get()) == 0;
  if (!written || ::rename(pattern.c_str(), path.c_str()) != 0) {
    ::unlink(pattern.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

std::string ReadSmallFile(const std::filesystem::path& path, std::size_t limit) {
  const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  struct stat info {};
  if (!file || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<std::size_t>(info.st_size) > limit) {
    return {};
  }
  std::string contents(limit + 1, '\0');
  std::size_t used = 0;
  while (used < contents.size()) {
    const ssize_t got = ::read(file.Get(), contents.data() + used, contents.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    used += static_cast<std::size_t>(got);
  }
  if (used > limit) {
    return {};  // grew while being read: not ours to trust
  }
  contents.resize(used);
  return contents;
}

}  // namespace tavorin::posix
