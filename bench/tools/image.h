// A picture as 0xRRGGBB pixels, row by row from the top: what the screen shows, and what the
// face pictures hold; and a rectangle of the screen.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace bench {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  [[nodiscard]] std::uint32_t At(int x, int y) const {
    return pixels[static_cast<std::size_t>(y) * width + x];
  }
  bool operator==(const Image&) const = default;
};

struct Rect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// Reads an uncompressed 24-bit BMP file; throws std::runtime_error on anything else.
Image ReadBmp24(const std::filesystem::path& path);

}  // namespace bench
