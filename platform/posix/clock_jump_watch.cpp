/*
 * Arms a timerfd on the wall clock with an expiry a century ahead, so that a read failing with
 * ECANCELED tells that the clock was set. The constructor arms it once, and Consume reads it,
 * judges the result through ClockWasSet and arms it for the next jump.
 */
#include "platform/posix/clock_jump_watch.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>

namespace tavorin::posix {

ClockJumpWatch::ClockJumpWatch()
    : fd_(::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)) {
  if (fd_ && !Arm()) {
    fd_ = UniqueFd();
  }
}

bool ClockJumpWatch::Arm() {
  // An expiry that never comes: only a change of the clock wakes the descriptor.
  itimerspec far{};
  far.it_value.tv_sec = std::time(nullptr) + 100L * 365 * 24 * 3600;
  return ::timerfd_settime(fd_.Get(), TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) ==
         0;
}

bool ClockJumpWatch::Consume() {
  std::uint64_t expirations = 0;
  const ssize_t got = ::read(fd_.Get(), &expirations, sizeof(expirations));
  // errno is taken here, before Arm() makes another system call that could overwrite it.
  const bool set = ClockWasSet(got, got < 0 ? errno : 0);
  Arm();
  return set;
}

bool ClockJumpWatch::ClockWasSet(ssize_t got, int error) {
  return (got < 0 && error == ECANCELED) || got == static_cast<ssize_t>(sizeof(std::uint64_t));
}

}  // namespace tavorin::posix
