// When the refresh timer should fire next: just past the next whole second of
// the wall clock, computed afresh at every tick so that drift never accumulates.
#pragma once

#include <cstdint>

namespace tavorin {

// How far past the boundary the tick lands, so that a timer firing a little
// early still reads the new second.
inline constexpr std::uint32_t kTickMarginMs = 2;

// Milliseconds from a reading at `millisecond` (0-999) to just past the next second.
std::uint32_t DelayToNextSecond(int millisecond);

}  // namespace tavorin
