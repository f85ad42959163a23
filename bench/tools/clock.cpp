/*
 * Reads the kernel's clocks as single 64-bit nanosecond counts and sleeps against the monotonic
 * one.
 */
#include "clock.h"

#include <cerrno>
#include <ctime>

namespace bench {

namespace {

Nanos Read(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<Nanos>(now.tv_sec) * kNanosPerSecond + now.tv_nsec;
}

}  // namespace

Nanos WallNow() { return Read(CLOCK_REALTIME); }

Nanos MonotonicNow() { return Read(CLOCK_MONOTONIC); }

void SleepUntil(Nanos deadline) {
  const timespec until{static_cast<time_t>(deadline / kNanosPerSecond),
                       static_cast<long>(deadline % kNanosPerSecond)};
  // The deadline is absolute, so a sleep cut short by a signal starts again without adding time.
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
  }
}

}  // namespace bench
