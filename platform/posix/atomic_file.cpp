#include "platform/posix/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/posix/unique_fd.h"

namespace tavorin::posix {

namespace {

// The kernel's own limit on links followed in one path.
constexpr int kMaxLinks = 40;

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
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

SmallFile ReadSmallFile(const std::filesystem::path& path, std::size_t limit) {
  SmallFile read;
  // Non-blocking: a pipe in the file's place must not hold the clock up.
  const UniqueFd file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file) {
    const int error = errno;
    read.status = error == ENOENT || error == ENOTDIR ? FileRead::kMissing
                  : error == EISDIR                   ? FileRead::kNotAFile
                                                      : FileRead::kFailed;
    read.error = {error, std::generic_category()};
    return read;
  }
  struct stat info {};
  if (::fstat(file.Get(), &info) != 0) {
    read.status = FileRead::kFailed;
    read.error = LastError();
    return read;
  }
  if (!S_ISREG(info.st_mode)) {
    read.status = FileRead::kNotAFile;
    return read;
  }
  if (static_cast<std::size_t>(info.st_size) > limit) {
    read.status = FileRead::kTooLarge;
    return read;
  }
  std::string contents(limit + 1, '\0');
  std::size_t used = 0;
  while (used < contents.size()) {
    const ssize_t got = ::read(file.Get(), contents.data() + used, contents.size() - used);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      read.status = FileRead::kFailed;
      read.error = LastError();
      return read;
    }
    if (got == 0) break;
    used += static_cast<std::size_t>(got);
  }
  if (used > limit) {
    read.status = FileRead::kTooLarge;  // grew while being read: not ours to trust
    return read;
  }
  contents.resize(used);
  read.status = FileRead::kRead;
  read.contents = std::move(contents);
  return read;
}

std::string ReadSmallFileText(const std::filesystem::path& path, std::size_t limit) {
  SmallFile read = ReadSmallFile(path, limit);
  return read.status == FileRead::kRead ? std::move(read.contents) : std::string();
}

std::filesystem::path FinalTarget(const std::filesystem::path& path) {
  std::filesystem::path at = path;
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(at, error))) {
      return at;
    }
    const std::filesystem::path target = std::filesystem::read_symlink(at, error);
    if (error) {
      return at;
    }
    at = target.is_absolute() ? target : at.parent_path() / target;
  }
  return at;  // a loop: the write below fails on it, as any open would
}

std::error_code ReplaceFileAtomically(const std::filesystem::path& path,
                                      std::string_view contents) {
  const std::filesystem::path target = FinalTarget(path);
  const std::filesystem::path folder = target.parent_path();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    return error;
  }
  struct stat old {};
  const bool replacing = ::lstat(target.c_str(), &old) == 0;
  if (replacing && S_ISLNK(old.st_mode)) {
    return {ELOOP, std::generic_category()};
  }
  if (replacing && S_ISDIR(old.st_mode)) {
    return {EISDIR, std::generic_category()};
  }
  if (replacing && !S_ISREG(old.st_mode)) {
    return {EINVAL, std::generic_category()};  // a pipe or a device is not ours to replace
  }
  std::string hidden = ".";
  hidden += target.filename().string();
  hidden += ".XXXXXX";
  std::string pattern = (folder / hidden).string();
  const UniqueFd file(::mkostemp(pattern.data(), O_CLOEXEC));
  if (!file) {
    return LastError();
  }
  error = WriteAll(file.Get(), contents);
  if (!error && replacing && ::fchmod(file.Get(), old.st_mode & 07777) != 0) {
    error = LastError();
  }
  if (!error && ::fsync(file.Get()) != 0) {
    error = LastError();
  }
  if (!error && ::rename(pattern.c_str(), target.c_str()) != 0) {
    error = LastError();
  }
  if (error) {
    ::unlink(pattern.c_str());
    return error;
  }
  SyncFolder(folder);
  return {};
}

}  // namespace tavorin::posix
