#include "bmp_writer.h"

namespace tavorin::assets {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int32_t kPixelsPerMetre = 2835;  // 72 dots per inch

}  // namespace

int BmpRowStride(int width) { return (width * 3 + 3) / 4 * 4; }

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

}  // namespace tavorin::assets
