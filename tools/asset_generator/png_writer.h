// Encodes a picture with alpha as a PNG file: 8-bit RGBA, compressed with a small
// deterministic deflate, so that the same picture always gives the same bytes.
#pragma once

#include "little_endian.h"
#include "pictures/rgb_image.h"

namespace tavorin::assets {

using pictures::BitMask;
using pictures::RgbImage;

// Opaque where `transparent` is clear; alpha 0 (and black) where it is set.
Bytes EncodePng(const RgbImage& picture, const BitMask& transparent);

}  // namespace tavorin::assets
