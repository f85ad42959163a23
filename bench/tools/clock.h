// Time stamps of the benchmark, in nanoseconds: the wall clock for face lag (the boundaries of
// the seconds a clock shows), the monotonic clock for durations.
#pragma once

#include <cstdint>

namespace bench {

using Nanos = std::int64_t;

inline constexpr Nanos kNanosPerMs = 1'000'000;
inline constexpr Nanos kNanosPerSecond = 1'000'000'000;

Nanos WallNow();       // CLOCK_REALTIME
Nanos MonotonicNow();  // CLOCK_MONOTONIC

// Sleeps until the monotonic clock reaches `deadline`.
void SleepUntil(Nanos deadline);

// The whole wall-clock second that `wall` falls in.
constexpr std::int64_t SecondOf(Nanos wall) {
  return wall >= 0 ? wall / kNanosPerSecond : (wall - kNanosPerSecond + 1) / kNanosPerSecond;
}

}  // namespace bench
