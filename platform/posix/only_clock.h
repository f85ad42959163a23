// One clock per user session (one user on one X display): the first clock holds
// a lock file and listens on a socket beside it; a later start finds the lock
// taken and knocks on the socket to bring that clock into view. The kernel
// drops the lock when its process ends, however it ends.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/posix/unique_fd.h"

namespace tavorin::posix {

// What came of a knock on the holder's socket.
enum class Knock {
  kAnswered,  // the holder took it: it comes into view
  kNobody,    // nobody listens (the holder has ended, or keeps no socket)
  kSilent,    // the holder did not take it in time: stopped, hung, or starved
};

class OnlyClock {
 public:
  // The folder for the lock and the socket: $XDG_RUNTIME_DIR, or a private
  // /tmp/tavorin-<uid>. `session` names the session, e.g. the X display ":0".
  static OnlyClock ForSession(const std::string& session);
  // The claim kept in `folder`, which must be ours alone: it is created (owner-only)
  // when missing, and refused when it is another user's or others may write in it.
  static OnlyClock InPrivateFolder(const std::filesystem::path& folder, const std::string& session);
  OnlyClock(std::filesystem::path lock, std::filesystem::path socket);

  // True when this process now holds the claim (and listens on ListenFd()), and
  // also when no claim can be kept (Problem() says why): better two clocks than none.
  bool Claim();
  // Why this process cannot hold the claim; empty while it can or does.
  [[nodiscard]] const std::string& Problem() const { return problem_; }
  // The socket the holder listens on; -1 before a successful Claim().
  [[nodiscard]] int ListenFd() const { return listener_.Get(); }
  // Call when ListenFd() is readable: true when another start asked for a reveal.
  bool AcceptKnock();
  // Asks the holder to come into view, waiting at most `patience` for it to take the
  // knock.
  [[nodiscard]] Knock KnockOnHolder(std::chrono::milliseconds patience) const;

 private:
  std::string problem_;
  std::filesystem::path lockPath_;
  std::filesystem::path socketPath_;
  UniqueFd lock_;
  UniqueFd listener_;
};

// The X display `display` names, in one spelling for each local display: ":N" for
// ":N", ":N.S" and "unix:N" (with or without the screen), which all reach the
// server's local socket. Other hosts keep their name, without the screen: a TCP
// display such as "localhost:10" may be another server (an ssh forward) than ":10".
std::string SessionOfDisplay(std::string_view display);

}  // namespace tavorin::posix
