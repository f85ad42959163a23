// A repeating timer on a timerfd: it expires to the microsecond, where Qt's
// timers round to whole milliseconds (and the event loop's wait rounds up again),
// which put each second on screen one to two milliseconds late.
#pragma once

#include <chrono>
#include <cstdint>

#include "platform/posix/unique_fd.h"

namespace tavorin::posix {

class IntervalTimer {
 public:
  // Stopped; Fd() is -1 where the kernel does not offer timerfds.
  IntervalTimer();

  [[nodiscard]] int Fd() const { return fd_.Get(); }
  // (Re)starts it: first expiry one interval after a moment `alreadyPassed` ago
  // (not before now), then every interval.
  bool Start(std::uint32_t milliseconds,
             std::chrono::nanoseconds alreadyPassed = std::chrono::nanoseconds(0));
  void Stop();
  // Call when Fd() is readable: true when the timer expired (once or more) since
  // the last call.
  bool Consume();

 private:
  UniqueFd fd_;
};

}  // namespace tavorin::posix
