// Notices when the wall clock is set (by hand, by NTP stepping it, or on resume
// from suspend, when the wall clock moves against the monotonic one) through a
// timerfd armed with TFD_TIMER_CANCEL_ON_SET. Its descriptor becomes readable
// at such a jump; the event loop watches it.
#pragma once

#include <sys/types.h>

#include "platform/posix/unique_fd.h"

namespace tavorin::posix {

class ClockJumpWatch {
 public:
  // Armed at once; Fd() is -1 where the kernel does not offer this.
  ClockJumpWatch();

  [[nodiscard]] int Fd() const { return fd_.Get(); }
  // Call when Fd() is readable: true when the wall clock was set. Re-arms.
  bool Consume();
  // What a read of the descriptor says: `got` is read()'s result, `error` its
  // errno. The kernel cancels the timer when the clock is set (ECANCELED); a full
  // read is the far expiry, which only a set clock can bring; nothing to read is
  // a wake-up without a jump.
  [[nodiscard]] static bool ClockWasSet(ssize_t got, int error);

 private:
  bool Arm();

  UniqueFd fd_;
};

}  // namespace tavorin::posix
