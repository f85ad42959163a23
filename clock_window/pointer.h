// Pointer buttons as the clock window's handlers take them: one bit each.
#pragma once

#include <cstdint>

namespace tavorin {

inline constexpr std::int16_t kLeftButton = 1;
inline constexpr std::int16_t kRightButton = 2;
inline constexpr std::int16_t kMiddleButton = 4;

}  // namespace tavorin
