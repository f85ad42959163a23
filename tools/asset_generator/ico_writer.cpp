#include "ico_writer.h"

#include "png_writer.h"

namespace tavorin::assets {

namespace {

constexpr std::uint32_t kDirectorySize = 6;
constexpr std::uint32_t kEntrySize = 16;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr int kPngFrom = 256;  // the shell reads its largest icons as PNG, and they stay small

int MaskRowStride(int width) { return (width + 31) / 32 * 4; }

// A BITMAPINFOHEADER declaring twice the height (the colour rows, then the mask
// rows), bottom-up BGRA rows and the AND mask, set where the desktop shows through.
Bytes Dib32(const pictures::IconPicture& icon) {
  const int width = icon.colour.width();
  const int height = icon.colour.height();
  const auto image_bytes =
      static_cast<std::uint32_t>((width * 4 * height) + (MaskRowStride(width) * height));
  Bytes out;
  AppendU32(out, kInfoHeaderSize);
  AppendI32(out, width);
  AppendI32(out, height * 2);
  AppendU16(out, 1);   // planes
  AppendU16(out, 32);  // bits per pixel: BGR and alpha
  AppendU32(out, 0);   // BI_RGB
  AppendU32(out, image_bytes);
  for (int unused = 0; unused < 4; ++unused) AppendU32(out, 0);  // resolution, palette
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const bool clear = icon.transparent.At(x, y);
      const pictures::Rgb pixel = clear ? pictures::kBlack : icon.colour.At(x, y);
      out.insert(out.end(),
                 {pixel.b, pixel.g, pixel.r, clear ? std::uint8_t{0} : std::uint8_t{255}});
    }
  }
  for (int y = height - 1; y >= 0; --y) {
    Bytes row(static_cast<std::size_t>(MaskRowStride(width)), 0);
    for (int x = 0; x < width; ++x) {
      if (icon.transparent.At(x, y)) {
        row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

Bytes EncodeIco(const std::vector<pictures::IconPicture>& pictures) {
  std::vector<Bytes> images;
  images.reserve(pictures.size());
  for (const pictures::IconPicture& icon : pictures) {
    images.push_back(icon.colour.width() >= kPngFrom ? EncodePng(icon.colour, icon.transparent)
                                                     : Dib32(icon));
  }
  Bytes out;
  AppendU16(out, 0);  // reserved
  AppendU16(out, 1);  // type: icon
  AppendU16(out, static_cast<std::uint16_t>(images.size()));
  auto offset = static_cast<std::uint32_t>(kDirectorySize + (kEntrySize * images.size()));
  for (std::size_t i = 0; i < images.size(); ++i) {
    const int side = pictures[i].colour.width();
    out.push_back(static_cast<std::uint8_t>(side % 256));  // a side of 256 is stored as 0
    out.push_back(static_cast<std::uint8_t>(side % 256));
    out.push_back(0);   // no palette
    out.push_back(0);   // reserved
    AppendU16(out, 1);  // planes
    AppendU16(out, 32);
    AppendU32(out, static_cast<std::uint32_t>(images[i].size()));
    AppendU32(out, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const Bytes& image : images) {
    out.insert(out.end(), image.begin(), image.end());
  }
  return out;
}

}  // namespace tavorin::assets
