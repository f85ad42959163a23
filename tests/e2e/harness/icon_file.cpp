/*
 * Reads the picture of one size out of an icon file and compares such pictures pixel by pixel.
 * ReadIco takes the first directory entry of that size and stores its pixels top row first, with
 * the mask folded into the alpha byte. LooksLike uses that alpha to decide which colours must
 * agree.
 */
#include "harness/icon_file.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace tavorin::e2e {

namespace {

// Starts at the highest byte, so 34 12 reads as 0x1234; at() throws when a damaged file points
// past its end.
std::uint32_t Little(const std::vector<unsigned char>& bytes, size_t at, int size) {
  std::uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) {
    value = (value << 8) | bytes.at(at + static_cast<size_t>(i));
  }
  return value;
}

constexpr std::uint32_t kOpaque = 0xFF000000;

}  // namespace

bool IconPixels::LooksLike(const IconPixels& other) const {
  if (width != other.width || height != other.height || argb.size() != other.argb.size()) {
    return false;
  }
  for (size_t i = 0; i < argb.size(); ++i) {
    const bool opaque = (argb[i] & kOpaque) == kOpaque;
    // Opacity must match everywhere, colour only where both are opaque; partial alpha counts as
    // not opaque.
    if (opaque != ((other.argb[i] & kOpaque) == kOpaque) || (opaque && argb[i] != other.argb[i])) {
      return false;
    }
  }
  return true;
}

std::optional<IconPixels> ReadIco(const std::filesystem::path& path, int size) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
  if (bytes.size() < 6 || Little(bytes, 0, 2) != 0 || Little(bytes, 2, 2) != 1) {
    throw std::runtime_error(path.string() + ": not an icon file");
  }
  const std::uint32_t count = Little(bytes, 4, 2);
  for (std::uint32_t entry = 0; entry < count; ++entry) {
    const size_t at = 6 + 16 * static_cast<size_t>(entry);
    // The size field is one byte, so 0 stands for 256.
    const int width = bytes.at(at) == 0 ? 256 : bytes.at(at);
    const int height = bytes.at(at + 1) == 0 ? 256 : bytes.at(at + 1);
    if (width != size || height != size) {
      continue;
    }
    const size_t image = Little(bytes, at + 12, 4);
    if (Little(bytes, image, 4) != 40 || Little(bytes, image + 14, 2) != 24 ||
        Little(bytes, image + 16, 4) != 0) {
      throw std::runtime_error(path.string() + ": icon image is not uncompressed 24-bit");
    }
    // The colour rows, then the 1-bit mask rows, both bottom-up and padded to 4 bytes.
    const size_t colourStride = (static_cast<size_t>(size) * 3 + 3) / 4 * 4;
    // For size 48, a colour row takes 144 bytes and a mask row 8, as its 6 bytes are padded.
    const size_t maskStride = (static_cast<size_t>(size) + 31) / 32 * 4;
    const size_t colours = image + 40;
    const size_t mask = colours + colourStride * static_cast<size_t>(size);
    IconPixels icon{size, size, {}};
    for (int y = 0; y < size; ++y) {
      const size_t row = static_cast<size_t>(size - 1 - y);
      for (int x = 0; x < size; ++x) {
        const std::uint32_t colour =
            Little(bytes, colours + row * colourStride + static_cast<size_t>(x) * 3, 3);
        // The leftmost pixel is the top bit: x = 10 reads byte 1, shifted right by 5.
        const bool transparent =
            (bytes.at(mask + row * maskStride + static_cast<size_t>(x) / 8) >> (7 - x % 8)) & 1;
        icon.argb.push_back(transparent ? colour : colour | kOpaque);
      }
    }
    return icon;
  }
  return std::nullopt;
}

}  // namespace tavorin::e2e
