// The program's icon, 32 x 32 at 100 %: a small face reading 11:00.
#pragma once

#include "pictures/display_scale.h"
#include "pictures/rgb_image.h"

namespace tavorin::pictures {

inline constexpr int kIconSize = 32;  // at 100 %

struct IconPicture {
  RgbImage colour;
  BitMask transparent;  // set where the desktop shows through; colour is black there
};

IconPicture MakeClockIcon(Scale scale);

}  // namespace tavorin::pictures
