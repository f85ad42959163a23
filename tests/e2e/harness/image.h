// RGB pictures: screenshots, and the glyph files they are compared with.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace tavorin::e2e {

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};

class Image {
 public:
  Image() = default;
  Image(int width, int height) : width_(width), height_(height), pixels_(Size(width, height)) {}

  [[nodiscard]] int width() const { return width_; }
  [[nodiscard]] int height() const { return height_; }
  [[nodiscard]] bool Contains(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_;
  }
  [[nodiscard]] Rgb At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, Rgb colour) { pixels_[Index(x, y)] = colour; }
  // Whether the `other.width()` x `other.height()` area at (x, y) holds exactly `other`.
  [[nodiscard]] bool Holds(const Image& other, int x, int y) const;

  friend bool operator==(const Image&, const Image&) = default;

 private:
  static size_t Size(int width, int height) {
    return static_cast<size_t>(width) * static_cast<size_t>(height);
  }
  [[nodiscard]] size_t Index(int x, int y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  }

  int width_ = 0;
  int height_ = 0;
  std::vector<Rgb> pixels_;
};

// An uncompressed 24-bit BMP, bottom-up or top-down; throws on anything else.
Image ReadBmp(const std::filesystem::path& path);
// Binary PPM (P6): lossless, and every image viewer opens it.
void WritePpm(const Image& image, const std::filesystem::path& path);

}  // namespace tavorin::e2e
