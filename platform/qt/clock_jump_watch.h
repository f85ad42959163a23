// Notices when the wall clock is set (by hand, by NTP stepping it, or on resume
// from suspend, when the wall clock moves against the monotonic one) through a
// timerfd armed with TFD_TIMER_CANCEL_ON_SET. Its descriptor becomes readable
// at such a jump; the event loop watches it.
#pragma once

#include "platform/qt/unique_fd.h"

namespace tavorin::qt {

class ClockJumpWatch {
 public:
  // Armed at once; Fd() is -1 where the kernel does not offer this.
  ClockJumpWatch();

  [[nodiscard]] int Fd() const { return fd_.Get(); }
  // Call when Fd() is readable: true when the wall clock was set. Re-arms.
  bool Consume();

 private:
  bool Arm();

  UniqueFd fd_;
};

}  // namespace tavorin::qt
