// A stored yes/no choice: -1 (all bits set) for true, 0 for false.
// Any non-zero value reads as true; a toggle is the bitwise complement.
#pragma once

#include <cstdint>

namespace tavorin {

using Flag = std::int16_t;

inline constexpr Flag kTrue = -1;
inline constexpr Flag kFalse = 0;

constexpr Flag Toggled(Flag flag) { return static_cast<Flag>(~flag); }
constexpr Flag ToFlag(bool value) { return value ? kTrue : kFalse; }

}  // namespace tavorin
