// The program's icon, 32 x 32 at 100 %: a small face reading 11:00.
#pragma once

#include <array>

#include "pictures/display_scale.h"
#include "pictures/rgb_image.h"

namespace tavorin::pictures {

inline constexpr int kIconSize = 32;  // at 100 %

struct IconPicture {
  RgbImage colour;
  BitMask transparent;  // set where the desktop shows through; colour is black there
};

IconPicture MakeClockIcon(Scale scale);

// The icon drawn natively `pixels` wide, for the sizes a shell or an icon theme asks
// for (the same drawing at the scale that gives that size).
IconPicture MakeClockIconOfSize(int pixels);

// The sizes of the Windows program's icon file: the shell's small and large icons at
// every display scale, and the 256 of its largest views.
inline constexpr std::array<int, 8> kWindowsIconSizes{16, 20, 24, 32, 40, 48, 64, 256};
// The sizes of the hicolor icon theme on Linux.
inline constexpr std::array<int, 6> kThemeIconSizes{16, 32, 48, 64, 128, 256};

}  // namespace tavorin::pictures
