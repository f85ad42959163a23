/*
 * Turns an RgbImage into the bytes of a Windows bitmap, held in memory and appended strictly in
 * file order. EncodeBmp24 writes the file header and leaves the info header and rows to
 * AppendDib24, which can also be called alone to add the same block to another buffer. EncodeBmp8
 * writes everything itself, because it must build its palette before it knows where the pixels
 * start. Sizes and offsets are computed ahead of the bytes they describe, so they must agree with
 * what the loops then append.
 */
#include "bmp_writer.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>
#include <vector>

namespace tavorin::assets {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 dots per inch

}  // namespace

// Integer division rounds up to a multiple of four: a width of 5 needs 15 bytes, and (15 + 3) / 4
// * 4 gives 16.
int BmpRowStride(int width) { return (width * 3 + 3) / 4 * 4; }

// The rows come from picture.height(); header_height and extra_image_bytes only alter header
// fields, so a caller that declares more must append those bytes itself afterwards.
void AppendDib24(Bytes& out, const RgbImage& picture, int header_height,
                 std::uint32_t extra_image_bytes) {
  const int stride = BmpRowStride(picture.width());
  const auto colour_bytes = static_cast<std::uint32_t>(stride * picture.height());
  AppendU32(out, kInfoHeaderSize);
  AppendI32(out, picture.width());
  AppendI32(out, header_height);  // positive: rows stored bottom-up
  AppendU16(out, 1);              // planes
  AppendU16(out, 24);             // bits per pixel
  AppendU32(out, 0);              // BI_RGB, uncompressed
  AppendU32(out, colour_bytes + extra_image_bytes);
  AppendI32(out, kPixelsPerMetre);
  AppendI32(out, kPixelsPerMetre);
  AppendU32(out, 0);  // no palette
  AppendU32(out, 0);
  for (int y = picture.height() - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width(); ++x) {
      const Rgb pixel = picture.At(x, y);
      out.push_back(pixel.b);
      out.push_back(pixel.g);
      out.push_back(pixel.r);
    }
    for (int pad = picture.width() * 3; pad < stride; ++pad) {
      out.push_back(0);
    }
  }
}

Bytes EncodeBmp24(const RgbImage& picture) {
  const auto pixel_bytes =
      static_cast<std::uint32_t>(BmpRowStride(picture.width()) * picture.height());
  // 14 + 40 = 54: with no palette, the pixels follow the headers directly.
  const std::uint32_t pixel_offset = kFileHeaderSize + kInfoHeaderSize;
  Bytes out;
  out.reserve(pixel_offset + pixel_bytes);
  out.push_back('B');
  out.push_back('M');
  AppendU32(out, pixel_offset + pixel_bytes);
  AppendU32(out, 0);  // two reserved words
  AppendU32(out, pixel_offset);
  AppendDib24(out, picture, picture.height(), 0);
  return out;
}

Bytes EncodeBmp8(const RgbImage& picture) {
  const auto key = [](const Rgb& c) { return std::tuple(c.r, c.g, c.b); };
  std::vector<Rgb> palette;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      palette.push_back(picture.At(x, y));
    }
  }
  // Sorting serves twice: std::unique drops only neighbouring duplicates, and the binary search
  // below needs this same order.
  std::sort(palette.begin(), palette.end(),
            [&](const Rgb& a, const Rgb& b) { return key(a) < key(b); });
  palette.erase(std::unique(palette.begin(), palette.end(),
                            [&](const Rgb& a, const Rgb& b) { return key(a) == key(b); }),
                palette.end());
  // Exactly 256 colours still pass, since the indices 0 to 255 fit one byte.
  if (palette.size() > 256) {
    throw std::runtime_error("more than 256 colours for an 8-bit bitmap");
  }
  const auto colours = static_cast<std::uint32_t>(palette.size());
  const int stride = (picture.width() + 3) / 4 * 4;
  const auto pixel_bytes = static_cast<std::uint32_t>(stride * picture.height());
  // Each palette entry takes four bytes, so 10 colours put the pixels at 14 + 40 + 40 = 94.
  const std::uint32_t pixel_offset = kFileHeaderSize + kInfoHeaderSize + 4 * colours;
  Bytes out;
  out.reserve(pixel_offset + pixel_bytes);
  out.push_back('B');
  out.push_back('M');
  AppendU32(out, pixel_offset + pixel_bytes);
  AppendU32(out, 0);  // two reserved words
  AppendU32(out, pixel_offset);
  AppendU32(out, kInfoHeaderSize);
  AppendI32(out, picture.width());
  AppendI32(out, picture.height());  // positive: rows stored bottom-up
  AppendU16(out, 1);                 // planes
  AppendU16(out, 8);                 // bits per pixel
  AppendU32(out, 0);                 // BI_RGB, uncompressed
  AppendU32(out, pixel_bytes);
  AppendI32(out, kPixelsPerMetre);
  AppendI32(out, kPixelsPerMetre);
  AppendU32(out, colours);  // colours used
  AppendU32(out, 0);        // all of them important
  for (const Rgb& colour : palette) {
    out.push_back(colour.b);
    out.push_back(colour.g);
    out.push_back(colour.r);
    out.push_back(0);
  }
  for (int y = picture.height() - 1; y >= 0; --y) {
    for (int x = 0; x < picture.width(); ++x) {
      const Rgb pixel = picture.At(x, y);
      // Every pixel went into the palette, so the search lands on an exact match, and its distance
      // from the start is the stored index.
      const auto found =
          std::lower_bound(palette.begin(), palette.end(), pixel,
                           [&](const Rgb& a, const Rgb& b) { return key(a) < key(b); });
      out.push_back(static_cast<std::uint8_t>(found - palette.begin()));
    }
    for (int pad = picture.width(); pad < stride; ++pad) {
      out.push_back(0);
    }
  }
  return out;
}

}  // namespace tavorin::assets
