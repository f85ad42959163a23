#include "platform/posix/only_clock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace tavorin::posix {

namespace {

// Where the claim lives when the session has no runtime folder of its own.
std::filesystem::path FallbackFolder() { return "/tmp/tavorin-" + std::to_string(::getuid()); }

// Why `folder` is no place for the claim: it must be a folder of this user's that
// no one else may write in, or another user could take the claim or fake it.
std::string WhyNotPrivate(const std::filesystem::path& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
    return "cannot create " + folder.string() + " (" + std::strerror(errno) + ")";
  }
  struct stat info {};
  if (::lstat(folder.c_str(), &info) != 0) {
    return "cannot look at " + folder.string() + " (" + std::strerror(errno) + ")";
  }
  if (!S_ISDIR(info.st_mode)) {
    return folder.string() + " is not a folder";
  }
  if (info.st_uid != ::geteuid()) {
    return folder.string() + " belongs to another user (uid " + std::to_string(info.st_uid) + ")";
  }
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    return "others may write in " + folder.string();
  }
  return {};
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

std::string SessionOfDisplay(std::string_view display) {
  const auto colon = display.rfind(':');
  if (colon == std::string_view::npos) {
    return std::string(display);
  }
  std::string_view host = display.substr(0, colon);
  std::string_view number = display.substr(colon + 1);
  if (const auto dot = number.find('.'); dot != std::string_view::npos) {
    number = number.substr(0, dot);
  }
  if (host == "unix") {
    host = {};
  }
  return std::string(host) + ":" + std::string(number);
}

OnlyClock OnlyClock::ForSession(const std::string& session) {
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR");
      runtime != nullptr && runtime[0] == '/') {
    return InPrivateFolder(runtime, session);
  }
  return InPrivateFolder(FallbackFolder(), session);
}

OnlyClock OnlyClock::InPrivateFolder(const std::filesystem::path& folder,
                                     const std::string& session) {
  std::string name = "tavorin";
  for (const char c : session) {
    name += (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '.') ? c : '_';
  }
  OnlyClock clock(folder / (name + ".lock"), folder / (name + ".socket"));
  clock.problem_ = WhyNotPrivate(folder);
  return clock;
}

OnlyClock::OnlyClock(std::filesystem::path lock, std::filesystem::path socket)
    : lockPath_(std::move(lock)), socketPath_(std::move(socket)) {}

bool OnlyClock::Claim() {
  if (!problem_.empty()) {
    return true;  // nowhere private to keep a claim: never keep the clock from starting
  }
  UniqueFd lock(::open(lockPath_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (!lock) {
    problem_ = "cannot open " + lockPath_.string() + " (" + std::strerror(errno) + ")";
    return true;
  }
  if (::flock(lock.Get(), LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) {
      return false;
    }
    problem_ = "cannot lock " + lockPath_.string() + " (" + std::strerror(errno) + ")";
    return true;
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

Knock OnlyClock::KnockOnHolder(std::chrono::milliseconds patience) const {
  sockaddr_un address{};
  if (!SocketAddress(socketPath_, address)) {
    return Knock::kNobody;
  }
  // Non-blocking: a holder whose queue of knocks is full does not answer either.
  const UniqueFd knock(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
  if (!knock) {
    return Knock::kNobody;
  }
  if (::connect(knock.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    return errno == EAGAIN ? Knock::kSilent : Knock::kNobody;
  }
  // The holder takes the knock and closes it (the end of the stream here) as soon as
  // its event loop runs; a clock that is stopped or hung never does.
  pollfd answer{knock.Get(), POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + patience;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    const int ready = ::poll(&answer, 1, static_cast<int>(std::max<long long>(left.count(), 0)));
    if (ready > 0) {
      return Knock::kAnswered;
    }
    if (ready == 0 || errno != EINTR) {
      return Knock::kSilent;
    }
  }
}

}  // namespace tavorin::posix
