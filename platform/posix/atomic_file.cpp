/*
 * Works on small files through an open folder descriptor plus a name instead of a path. Resolve
 * turns a path into that pair or an error, ReadAt reads and checks the file there, and ReplaceAt
 * swaps in new contents; an update keeps one pair for both steps. Failures travel as
 * std::error_code in two categories, generic for errno values and one defined here for refusals,
 * and ReadSmallFile picks its status by that difference.
 */
#include "platform/posix/atomic_file.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <deque>
#include <string>

#include "platform/posix/unique_fd.h"

namespace tavorin::posix {

namespace {

// The kernel's own limit on links followed in one path.
constexpr int kMaxLinks = 40;

// A category of its own keeps refusals apart from errno values: kOthersMayWrite is 1, which the
// generic category would report as EPERM.
class UntrustedCategory final : public std::error_category {
 public:
  [[nodiscard]] const char* name() const noexcept override { return "untrusted"; }
  [[nodiscard]] std::string message(int value) const override {
    switch (static_cast<Untrusted>(value)) {
      case Untrusted::kOthersMayWrite:
        return "other users can change it or its folder, so the clock uses it for nothing";
      case Untrusted::kOthersLink:
        return "a symbolic link on its way belongs to another user, so the clock follows it "
               "nowhere";
    }
    return "it cannot be trusted";
  }
};

// Call this straight after the failing call, since a later one may overwrite errno.
std::error_code LastError() { return {errno, std::generic_category()}; }

// A user's private group (Debian's default) holds nobody else: its write bit is theirs.
bool GroupIsTheUsersAlone(gid_t group) {
  if (group != ::getgid()) {
    return false;
  }
  // A group without an entry, or a failed lookup, counts as shared, so its write bit leads to a
  // refusal.
  const struct group* entry = ::getgrgid(group);
  return entry != nullptr && (entry->gr_mem == nullptr || entry->gr_mem[0] == nullptr);
}

bool OthersMayWrite(const struct stat& info) {
  // A foreign owner is enough for a refusal whatever the mode bits say, because an owner can
  // change them at any time. For the user's own file, 0644 passes, 0666 does not, and 0664 depends
  // on the group.
  const bool ownerTrusted = info.st_uid == ::getuid() || info.st_uid == 0;
  return !ownerTrusted || (info.st_mode & S_IWOTH) != 0 ||
         ((info.st_mode & S_IWGRP) != 0 && !GroupIsTheUsersAlone(info.st_gid));
}

// A file's place: its folder, opened once, and its name there, which is no link.
struct Place {
  // Opened with O_PATH: good for the *at calls and fstat, but not for reading or fsync.
  UniqueFd folder;
  std::string name;
  std::error_code error;
};

void PushFront(std::deque<std::string>& rest, const std::filesystem::path& path) {
  std::deque<std::string> parts;
  for (const std::filesystem::path& part : path.relative_path()) {
    parts.push_back(part.string());
  }
  // Inserted as one block to keep the order: "a/b" put before {c} gives a, b, c. The root is
  // dropped, so the caller must reopen "/" for an absolute path.
  rest.insert(rest.begin(), parts.begin(), parts.end());
}

Place Fail(std::error_code error) { return Place{UniqueFd(), std::string(), error}; }

// Walks `path` a component at a time, following only trusted links, creating missing
// folders (owner-only) when `create`; refuses a final folder others may write.
Place Resolve(const std::filesystem::path& path, bool create) {
  if (!path.is_absolute()) {
    return Fail({EINVAL, std::generic_category()});
  }
  std::deque<std::string> rest;
  PushFront(rest, path);
  UniqueFd at(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
  int hops = 0;
  while (at && !rest.empty()) {
    const std::string name = std::move(rest.front());
    rest.pop_front();
    // A trailing slash yields an empty part. ".." is not skipped: looked up in the open folder, it
    // climbs from where the links really led.
    if (name.empty() || name == ".") {
      continue;
    }
    struct stat info {};
    const bool exists = ::fstatat(at.Get(), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    // The file itself that cannot be looked at is the read's to report, in its words.
    if (!exists && errno != ENOENT && !rest.empty()) {
      return Fail(LastError());
    }
    if (exists && S_ISLNK(info.st_mode)) {
      if (info.st_uid != ::getuid() && info.st_uid != 0) {
        return Fail(MakeErrorCode(Untrusted::kOthersLink));
      }
      // Counted over the whole walk, so a link to itself ends too: 40 links pass, the 41st gives
      // ELOOP.
      if (++hops > kMaxLinks) {
        return Fail({ELOOP, std::generic_category()});
      }
      std::string target(PATH_MAX, '\0');
      const ssize_t length = ::readlinkat(at.Get(), name.c_str(), target.data(), target.size());
      if (length < 0) {
        return Fail(LastError());
      }
      // readlinkat adds no terminator and returns the length, so the zero-filled buffer is cut to
      // it.
      target.resize(static_cast<std::size_t>(length));
      // The target's parts go before what is left: with {x} remaining, a link to "dot/cfg" leaves
      // dot, cfg, x. A relative target continues from `at`, the link's own folder; an absolute one
      // restarts at the root.
      PushFront(rest, target);
      if (!target.empty() && target.front() == '/') {
        at = UniqueFd(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
      }
      continue;
    }
    // The last name may be missing; that is for the caller to handle. Links were dealt with above,
    // so a link in last position has already been replaced by its target's parts.
    if (rest.empty()) {
      struct stat folder {};
      if (::fstat(at.Get(), &folder) != 0) {
        return Fail(LastError());
      }
      if (OthersMayWrite(folder)) {
        return Fail(MakeErrorCode(Untrusted::kOthersMayWrite));
      }
      return Place{std::move(at), name, {}};
    }
    // EEXIST means someone else made the folder since the look above; the open below still checks
    // that it is one.
    if (!exists && (!create || (::mkdirat(at.Get(), name.c_str(), 0700) != 0 && errno != EEXIST))) {
      return Fail(create ? LastError() : std::error_code(ENOENT, std::generic_category()));
    }
    // O_NOFOLLOW makes the open fail if a link has taken the folder's place since fstatat.
    at = UniqueFd(::openat(at.Get(), name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  }
  // With `at` still open, the parts ran out without a file name, as for "/" or an existing folder
  // written "/home/u/". Otherwise the last open failed.
  return Fail(at ? std::error_code(EISDIR, std::generic_category()) : LastError());
}

std::error_code WriteAll(int fd, std::string_view contents) {
  while (!contents.empty()) {
    const ssize_t written = ::write(fd, contents.data(), contents.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    // write may take only part: after 4 of 10 bytes, the loop goes on with the other 6.
    contents.remove_prefix(static_cast<std::size_t>(written));
  }
  return {};
}

// A new hidden file beside `name` in `folder`, owner-only; its name in `temporary`.
UniqueFd CreateTemporary(int folder, const std::string& name, std::string& temporary) {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  auto seed = static_cast<unsigned long>(now.tv_nsec) ^ static_cast<unsigned long>(::getpid());
  for (int attempt = 0; attempt < 100; ++attempt) {
    seed = seed * 6364136223846793005UL + 1442695040888963407UL;
    temporary = "." + name + "." + std::to_string(seed % 1000000000UL);
    // O_EXCL, not the number in the name, guarantees a new file. Only a name already taken is
    // worth another try; for other failures the caller reads errno.
    UniqueFd file(::openat(folder, temporary.c_str(),
                           O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (file || errno != EEXIST) {
      return file;
    }
  }
  return UniqueFd();
}

// The caller's descriptor is O_PATH, which fsync rejects, so the folder is opened again for
// reading.
void SyncFolder(int folder) {
  // Makes the rename itself durable; a file system that cannot sync a folder
  // still has the new file in place, so a failure here changes nothing.
  const UniqueFd dir(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir) {
    ::fsync(dir.Get());
  }
}

}  // namespace

std::error_code MakeErrorCode(Untrusted reason) {
  // Error categories compare by address, so there must be a single instance, and it must outlive
  // the codes pointing to it.
  static const UntrustedCategory category;
  return {static_cast<int>(reason), category};
}

namespace {

// Reads file `name` of the opened `folder`.
SmallFile ReadAt(int folder, const std::string& name, std::size_t limit) {
  SmallFile read;
  // Non-blocking: a pipe in the file's place must not hold the clock up.
  const UniqueFd file(
      ::openat(folder, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
  if (!file) {
    const int error = errno;
    read.status = error == ENOENT || error == ENOTDIR ? FileRead::kMissing
                  : error == EISDIR                   ? FileRead::kNotAFile
                                                      : FileRead::kFailed;
    read.error = {error, std::generic_category()};
    return read;
  }
  struct stat info {};
  // Asks the open descriptor, not the name, so the checks below concern the very file that is
  // read.
  if (::fstat(file.Get(), &info) != 0) {
    read.status = FileRead::kFailed;
    read.error = LastError();
    return read;
  }
  if (!S_ISREG(info.st_mode)) {
    read.status = FileRead::kNotAFile;
    return read;
  }
  if (OthersMayWrite(info)) {
    read.status = FileRead::kRefused;
    read.error = MakeErrorCode(Untrusted::kOthersMayWrite);
    return read;
  }
  if (static_cast<std::size_t>(info.st_size) > limit) {
    read.status = FileRead::kTooLarge;
    return read;
  }
  // One byte of room beyond the limit reveals growth after fstat: with a limit of 4, a fifth byte
  // makes `used` 5 and the result kTooLarge.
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

// Replaces file `name` of the opened `folder` with `contents`.
std::error_code ReplaceAt(int folder, const std::string& name, std::string_view contents) {
  struct stat old {};
  const bool replacing = ::fstatat(folder, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0;
  // Resolve saw no link here, so this one appeared since; the rename would replace the link itself
  // rather than its target.
  if (replacing && S_ISLNK(old.st_mode)) {
    return {ELOOP, std::generic_category()};
  }
  if (replacing && S_ISDIR(old.st_mode)) {
    return {EISDIR, std::generic_category()};
  }
  if (replacing && !S_ISREG(old.st_mode)) {
    return {EINVAL, std::generic_category()};  // a pipe or a device is not ours to replace
  }
  // Checked again because the caller comes here whatever ReadAt reported.
  if (replacing && OthersMayWrite(old)) {
    return MakeErrorCode(Untrusted::kOthersMayWrite);
  }
  std::string temporary;
  const UniqueFd file = CreateTemporary(folder, name, temporary);
  if (!file) {
    return LastError();
  }
  // Each step runs only if those before it succeeded. The fsync must precede the rename, or a
  // crash could leave the name on a file whose data never reached the disk.
  std::error_code error = WriteAll(file.Get(), contents);
  // The temporary file starts as 0600; a replaced file's mode is copied over, a new file stays
  // owner-only.
  if (!error && replacing && ::fchmod(file.Get(), old.st_mode & 07777) != 0) {
    error = LastError();
  }
  if (!error && ::fsync(file.Get()) != 0) {
    error = LastError();
  }
  if (!error && ::renameat(folder, temporary.c_str(), folder, name.c_str()) != 0) {
    error = LastError();
  }
  // `error` already holds the reason, so the cleanup cannot overwrite it.
  if (error) {
    ::unlinkat(folder, temporary.c_str(), 0);
    return error;
  }
  SyncFolder(folder);
  return {};
}

}  // namespace

SmallFile ReadSmallFile(const std::filesystem::path& path, std::size_t limit) {
  const Place place = Resolve(path, false);
  if (!place.error) {
    return ReadAt(place.folder.Get(), place.name, limit);
  }
  SmallFile read;
  read.error = place.error;
  // Zero stands for a refusal. Thus a missing folder (ENOENT) becomes kMissing, another user's
  // link kRefused, and too many links (ELOOP) kFailed.
  const int error = place.error.category() == std::generic_category() ? place.error.value() : 0;
  read.status = error == ENOENT || error == ENOTDIR ? FileRead::kMissing
                : error == 0                        ? FileRead::kRefused
                                                    : FileRead::kFailed;
  return read;
}

// An empty file and a failed read look alike here; callers that must tell them apart need
// ReadSmallFile.
std::string ReadSmallFileText(const std::filesystem::path& path, std::size_t limit) {
  SmallFile read = ReadSmallFile(path, limit);
  return read.status == FileRead::kRead ? std::move(read.contents) : std::string();
}

FileUpdate UpdateFileAtomically(const std::filesystem::path& path, std::size_t limit,
                                const Updater& update) {
  const Place place = Resolve(path, true);
  if (place.error) {
    return {place.error, {}};
  }
  std::string refusal;
  // `update` runs whatever the read found, so it must look at the status: a missing or too large
  // file arrives with empty contents. Unless it sets `refusal`, its result goes to ReplaceAt, even
  // when empty.
  const std::string contents = update(ReadAt(place.folder.Get(), place.name, limit), refusal);
  // Folders that Resolve created stay even when the update declines.
  if (!refusal.empty()) {
    return {{}, std::move(refusal)};
  }
  return {ReplaceAt(place.folder.Get(), place.name, contents), {}};
}

}  // namespace tavorin::posix
