// The ring a keyboard user sees round the focused hot spot or help control: one look for
// every platform, in a blue no grey of the face comes near.
#pragma once

#include <cstdint>

namespace tavorin {

struct RingColour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
};

inline constexpr RingColour kFocusRingColour{0, 84, 196};
// Pixels inside the focused face cell, and round the focused help control.
inline constexpr int kFaceRingWidth = 2;
inline constexpr int kHelpRingWidth = 3;

}  // namespace tavorin
