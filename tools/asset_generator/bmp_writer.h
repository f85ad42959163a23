// Encodes pictures as uncompressed 24-bit Windows bitmaps.
#pragma once

#include "little_endian.h"
#include "pictures/rgb_image.h"

namespace tavorin::assets {

using pictures::BitMask;
using pictures::Rgb;
using pictures::RgbImage;

// Bytes per stored row: three per pixel, padded to a multiple of four.
int BmpRowStride(int width);

// A BITMAPINFOHEADER followed by bottom-up BGR rows; the part an icon embeds.
// `header_height` lets an icon declare its doubled (colour plus mask) height.
void AppendDib24(Bytes& out, const RgbImage& picture, int header_height,
                 std::uint32_t extra_image_bytes);

// A complete .bmp file: BITMAPFILEHEADER plus the DIB above.
Bytes EncodeBmp24(const RgbImage& picture);

// A complete 8-bit .bmp with a palette of the picture's own colours (at most 256),
// sorted so the bytes never depend on the drawing order. Lossless, and a third of
// the size: the big help picture uses it to keep the program small.
Bytes EncodeBmp8(const RgbImage& picture);

}  // namespace tavorin::assets
