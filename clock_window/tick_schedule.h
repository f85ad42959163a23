// When the refresh timer should fire next: just past the next whole second of
// the wall clock, computed afresh at every tick so that drift never accumulates.
#pragma once

#include <cstdint>

namespace tavorin {

// How far past the boundary the tick aims. None is needed: the reading's
// milliseconds are truncated, so the tick lands on the boundary or just after
// it, and a timer that fires early simply re-arms for the rest of the second.
inline constexpr std::uint32_t kTickMarginMs = 0;

// Milliseconds from a reading at `millisecond` (0-999) to just past the next second.
std::uint32_t DelayToNextSecond(int millisecond);

}  // namespace tavorin
