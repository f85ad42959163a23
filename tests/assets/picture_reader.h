// A small, strict reader for the file kinds the clock ships: 24-bit and 8-bit BMP, and a
// single-image 24-bit ICO. Independent of the generator's writer on purpose, so a
// fault in one is not mirrored by the other.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tavorin::asset_tests {

struct Pixel {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Pixel&, const Pixel&) = default;
  bool IsGrey() const { return r == g && g == b; }
};

inline constexpr Pixel kWhitePixel{255, 255, 255};
inline constexpr Pixel kBlackPixel{0, 0, 0};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<Pixel> pixels;  // top row first

  Pixel At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
  // The green channel; for the face's greys that is the level.
  int Level(int x, int y) const { return At(x, y).g; }
};

struct IconFile {
  Picture colour;
  std::vector<bool> transparent;  // AND-mask bits, top row first

  bool IsTransparent(int x, int y) const {
    return transparent[static_cast<std::size_t>(y * colour.width + x)];
  }
};

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);

// Both throw std::runtime_error naming the first header field that is not as a
// Windows resource loader expects.
Picture ReadBmp(const std::filesystem::path& path);
IconFile ReadIco(const std::filesystem::path& path);

}  // namespace tavorin::asset_tests
