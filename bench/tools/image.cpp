/*
 * Decodes a BMP file held in memory into top-down 0xRRGGBB pixels, checking the headers and the
 * size before it touches pixel data.
 */
#include "image.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace bench {

namespace {

std::uint32_t Le(const std::vector<unsigned char>& bytes, std::size_t at, int size) {
  std::uint32_t value = 0;
  // Starts at the last byte, so the bytes 10 02 (hex) read as 0x0210.
  for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes.at(at + i);
  return value;
}

}  // namespace

Image ReadBmp24(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
  const auto fail = [&](const char* why) { return std::runtime_error(path.string() + ": " + why); };
  // The two headers take 14 + 40 bytes, so this length covers the header fields read below.
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') throw fail("not a BMP file");
  const std::uint32_t offset = Le(bytes, 10, 4);
  const auto width = static_cast<std::int32_t>(Le(bytes, 18, 4));
  const auto height = static_cast<std::int32_t>(Le(bytes, 22, 4));
  if (Le(bytes, 28, 2) != 24 || Le(bytes, 30, 4) != 0) throw fail("not uncompressed 24-bit");
  if (width <= 0 || height == 0) throw fail("empty picture");
  // A positive height means the bottom row is stored first, a negative one the top row.
  const bool bottomUp = height > 0;
  Image image{width, bottomUp ? height : -height, {}};
  // Rows are padded to a multiple of four bytes: width 5 needs 15 and takes 16.
  const std::size_t stride = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
  // The pixel loops index without range checks, so the size has to be settled here.
  if (bytes.size() < offset + stride * image.height) throw fail("truncated");
  image.pixels.resize(static_cast<std::size_t>(width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    const std::size_t row = offset + stride * (bottomUp ? image.height - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      const std::size_t at = row + static_cast<std::size_t>(x) * 3;  // blue, green, red
      image.pixels[static_cast<std::size_t>(y) * width + x] =
          static_cast<std::uint32_t>(bytes[at + 2]) << 16 | bytes[at + 1] << 8 | bytes[at];
    }
  }
  return image;
}

}  // namespace bench
