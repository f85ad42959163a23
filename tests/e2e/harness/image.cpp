/*
 * Compares pictures pixel by pixel, loads reference pictures from BMP bytes and writes pictures
 * out as PPM. ReadBmp() takes the whole file into memory, checks the header and the length, and
 * then fills an Image from the top row down, whichever way the file stores its rows.
 */
#include "harness/image.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tavorin::e2e {

namespace {

// Builds the number from its last byte down, as BMP stores the lowest byte first: 18 00 gives
// 0x0018, which is 24. at() throws when the field runs past the end.
std::uint32_t Little(const std::vector<unsigned char>& bytes, size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | bytes.at(at + static_cast<size_t>(i));
  }
  return value;
}

}  // namespace

bool Image::Holds(const Image& other, int x, int y) const {
  // Checking two opposite corners is enough for a rectangle, and it keeps At(), which checks no
  // bounds, inside the pixels.
  if (!Contains(x, y) || !Contains(x + other.width() - 1, y + other.height() - 1)) {
    return false;
  }
  for (int row = 0; row < other.height(); ++row) {
    for (int column = 0; column < other.width(); ++column) {
      if (At(x + column, y + row) != other.At(column, row)) {
        return false;
      }
    }
  }
  return true;
}

Image ReadBmp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  const auto fail = [&](const char* why) { return std::runtime_error(path.string() + ": " + why); };
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') {
    throw fail("not a BMP file");
  }
  const std::uint32_t dataOffset = Little(bytes, 10, 4);
  const auto width = static_cast<std::int32_t>(Little(bytes, 18, 4));
  const auto height = static_cast<std::int32_t>(Little(bytes, 22, 4));
  if (Little(bytes, 28, 2) != 24 || Little(bytes, 30, 4) != 0 || width <= 0 || height == 0) {
    throw fail("not an uncompressed 24-bit BMP");
  }
  const bool bottomUp = height > 0;
  const int rows = std::abs(height);
  // Each stored row is padded to a multiple of four bytes: 5 pixels take 15 bytes, so the stride
  // is 16.
  const size_t stride = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
  if (bytes.size() < dataOffset + stride * static_cast<size_t>(rows)) {
    throw fail("pixel data cut short");
  }
  Image image(width, rows);
  for (int y = 0; y < rows; ++y) {
    // With 3 rows stored bottom-up, y = 0 reads stored row 2, the last one.
    const size_t row = dataOffset + stride * static_cast<size_t>(bottomUp ? rows - 1 - y : y);
    for (int x = 0; x < width; ++x) {
      const size_t at = row + static_cast<size_t>(x) * 3;
      // The file keeps blue first, then green, then red.
      image.Set(x, y, Rgb{bytes[at + 2], bytes[at + 1], bytes[at]});
    }
  }
  return image;
}

void WritePpm(const Image& image, const std::filesystem::path& path) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << image.width() << " " << image.height() << "\n255\n";
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const Rgb pixel = image.At(x, y);
      out.put(static_cast<char>(pixel.red))
          .put(static_cast<char>(pixel.green))
          .put(static_cast<char>(pixel.blue));
    }
  }
}

}  // namespace tavorin::e2e
