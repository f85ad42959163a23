/*
 * Turns a wall-clock reading's milliseconds into a timer delay of 1 to 1000.
 */
#include "clock_window/tick_schedule.h"

#include <algorithm>

namespace tavorin {

std::uint32_t DelayToNextSecond(int millisecond) {
  const int ms = std::clamp(millisecond, 0, 999);
  return static_cast<std::uint32_t>(1000 - ms);
}

}  // namespace tavorin
