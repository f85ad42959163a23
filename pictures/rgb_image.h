// A plain 24-bit picture in memory, and a one-bit mask of the same shape.
#pragma once

#include <cstdint>
#include <vector>

namespace tavorin::pictures {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

constexpr Rgb Grey(std::uint8_t level) { return {level, level, level}; }

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

// Row-major position of (x, y) in a picture `width` wide.
inline std::size_t Offset(int x, int y, int width) {
  return (static_cast<std::size_t>(y) * static_cast<std::size_t>(width)) +
         static_cast<std::size_t>(x);
}

class RgbImage {
 public:
  RgbImage(int width, int height, Rgb fill)
      : width_(width),
        height_(height),
        pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, Rgb colour) { pixels_[Index(x, y)] = colour; }

  // Copies `picture` with its top-left corner at (left, top); it must fit.
  void Paste(const RgbImage& picture, int left, int top) {
    Paste(picture, left, top, picture.width());
  }

  // The same for the first `columns` columns of `picture` only.
  void Paste(const RgbImage& picture, int left, int top, int columns) {
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < columns; ++x) {
        Set(left + x, top + y, picture.At(x, y));
      }
    }
  }

 private:
  std::size_t Index(int x, int y) const { return Offset(x, y, width_); }

  int width_;
  int height_;
  std::vector<Rgb> pixels_;
};

// Reads as false anywhere outside its bounds, so neighbourhood lookups need no clipping.
class BitMask {
 public:
  BitMask(int width, int height)
      : width_(width),
        height_(height),
        bits_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0) {}

  int width() const { return width_; }
  int height() const { return height_; }
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width_ && y < height_ && bits_[Offset(x, y, width_)] != 0;
  }
  void Set(int x, int y, bool on = true) { bits_[Offset(x, y, width_)] = on ? 1 : 0; }

 private:
  int width_;
  int height_;
  std::vector<std::uint8_t> bits_;
};

}  // namespace tavorin::pictures
