// Encodes a single-image icon file: 24-bit colour plus a one-bit transparency mask.
#pragma once

#include "little_endian.h"
#include "pictures/rgb_image.h"

namespace tavorin::assets {

using pictures::BitMask;
using pictures::RgbImage;

// `transparent` bits become set AND-mask bits; the colour there should be black so the
// screen shows through unchanged.
Bytes EncodeIco24(const RgbImage& picture, const BitMask& transparent);

}  // namespace tavorin::assets
