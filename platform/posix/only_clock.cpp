#include "platform/posix/only_clock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tavorin::posix {

namespace {

// A folder only this user can write: else another user could take the claim.
std::filesystem::path PrivateFolder() {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime != nullptr && runtime[0] == '/') {
    return runtime;
  }
  std::filesystem::path folder = "/tmp/tavorin-" + std::to_string(::getuid());
  ::mkdir(folder.c_str(), 0700);
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
      (info.st_mode & 0077) != 0) {
    return {};
  }
  return folder;
}

bool SocketAddress(const std::filesystem::path& path, sockaddr_un& address) {
  const std::string text = path.string();
  address = sockaddr_un{};
  address.sun_family = AF_UNIX;
  if (text.empty() || text.size() >= sizeof(address.sun_path)) {
    return false;
  }
  std::memcpy(address.sun_path, text.c_str(), text.size() + 1);
  return true;
}

}  // namespace

OnlyClock OnlyClock::ForSession(const std::string& session) {
  std::string name = "tavorin";
  for (const char c : session) {
    name += (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.') ? c : '_';
  }
  const std::filesystem::path folder = PrivateFolder();
  if (folder.empty()) {
    return OnlyClock({}, {});
  }
  return OnlyClock(folder / (name + ".lock"), folder / (name + ".socket"));
}

OnlyClock::OnlyClock(std::filesystem::path lock, std::filesystem::path socket)
    : lockPath_(std::move(lock)), socketPath_(std::move(socket)) {}

bool OnlyClock::Claim() {
  if (lockPath_.empty()) {
    return true;  // nowhere private to keep a claim: never keep the clock from starting
  }
  UniqueFd lock(::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!lock) {
    return true;
  }
  if (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
    return errno != EWOULDBLOCK;
  }
  lock_ = std::move(lock);
  // Holding the lock, the socket name is ours: a file left by an ended clock goes.
  sockaddr_un address{};
  if (SocketAddress(socketPath_, address)) {
    ::unlink(socketPath_.c_str());
    UniqueFd listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (listener &&
        ::bind(listener.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0 &&
        ::listen(listener.Get(), 4) == 0) {
      listener_ = std::move(listener);
    }
  }
  return true;
}

bool OnlyClock::AcceptKnock() {
  const UniqueFd knock(::accept4(listener_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
  return static_cast<bool>(knock);
}

bool OnlyClock::KnockOnHolder() const {
  sockaddr_un address{};
  if (!SocketAddress(socketPath_, address)) {
    return false;
  }
  const UniqueFd knock(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  return knock &&
         ::connect(knock.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0;
}

}  // namespace tavorin::posix
