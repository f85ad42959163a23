// When the refresh timer should fire next: on the next whole second of the wall
// clock, computed afresh at every tick so that drift never accumulates. The
// reading's milliseconds are truncated, so the tick lands on the boundary or just
// after it, and a timer that fires early simply re-arms for the rest of the second.
#pragma once

#include <cstdint>

namespace tavorin {

// Milliseconds from a reading at `millisecond` (0-999) to the next second.
std::uint32_t DelayToNextSecond(int millisecond);

}  // namespace tavorin
