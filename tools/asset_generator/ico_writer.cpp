#include "ico_writer.h"

#include "bmp_writer.h"

namespace tavorin::assets {

namespace {

constexpr std::uint32_t kDirectorySize = 6;
constexpr std::uint32_t kEntrySize = 16;

int MaskRowStride(int width) { return (width + 31) / 32 * 4; }

void AppendAndMask(Bytes& out, const BitMask& transparent) {
  const int stride = MaskRowStride(transparent.width());
  for (int y = transparent.height() - 1; y >= 0; --y) {
    Bytes row(static_cast<std::size_t>(stride), 0);
    for (int x = 0; x < transparent.width(); ++x) {
      if (transparent.At(x, y)) {
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
}

}  // namespace

Bytes EncodeIco24(const RgbImage& picture, const BitMask& transparent) {
  const auto mask_bytes =
      static_cast<std::uint32_t>(MaskRowStride(picture.width()) * picture.height());
  Bytes image;
  // An icon's DIB declares twice the height: the colour rows, then the mask rows.
  AppendDib24(image, picture, picture.height() * 2, mask_bytes);
  AppendAndMask(image, transparent);

  Bytes out;
  AppendU16(out, 0);  // reserved
  AppendU16(out, 1);  // type: icon
  AppendU16(out, 1);  // one image

  // The directory entry; a side of 256 would be stored as 0.
  out.push_back(static_cast<std::uint8_t>(picture.width() % 256));
  out.push_back(static_cast<std::uint8_t>(picture.height() % 256));
  out.push_back(0);   // no palette
  out.push_back(0);   // reserved
  AppendU16(out, 1);  // planes
  AppendU16(out, 24);
  AppendU32(out, static_cast<std::uint32_t>(image.size()));
  AppendU32(out, kDirectorySize + kEntrySize);
  out.insert(out.end(), image.begin(), image.end());
  return out;
}

}  // namespace tavorin::assets
