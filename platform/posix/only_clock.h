// One clock per user session (one user on one X display): the first clock holds
// a lock file and listens on a socket beside it; a later start finds the lock
// taken and knocks on the socket to bring that clock into view. The kernel
// drops the lock when its process ends, however it ends.
#pragma once

#include <filesystem>
#include <string>

#include "platform/posix/unique_fd.h"

namespace tavorin::posix {

class OnlyClock {
 public:
  // The folder for the lock and the socket: $XDG_RUNTIME_DIR, or a private
  // /tmp/tavorin-<uid>. `session` names the session, e.g. the X display ":0".
  static OnlyClock ForSession(const std::string& session);
  OnlyClock(std::filesystem::path lock, std::filesystem::path socket);

  // True when this process now holds the claim (and listens on ListenFd()).
  bool Claim();
  // The socket the holder listens on; -1 before a successful Claim().
  [[nodiscard]] int ListenFd() const { return listener_.Get(); }
  // Call when ListenFd() is readable: true when another start asked for a reveal.
  bool AcceptKnock();
  // Asks the holder to come into view; false when nobody listens.
  bool KnockOnHolder() const;

 private:
  std::filesystem::path lockPath_;
  std::filesystem::path socketPath_;
  UniqueFd lock_;
  UniqueFd listener_;
};

}  // namespace tavorin::posix
