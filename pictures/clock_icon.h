// The program's 32 x 32 icon: a small face reading 11:00.
#pragma once

#include "rgb_image.h"

namespace tavorin::assets {

inline constexpr int kIconSize = 32;

struct IconPicture {
  RgbImage colour;
  BitMask transparent;  // set where the desktop shows through; colour is black there
};

IconPicture MakeClockIcon();

}  // namespace tavorin::assets
