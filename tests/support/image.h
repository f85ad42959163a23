// RGB pictures: screenshots, and the picture files they are compared with. One
// strict reader for the files the clock ships, independent of the generator's
// writer on purpose, so that a fault in one is not mirrored by the other.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "support/geometry.h"

namespace tavorin::support {

struct Rgb {
  std::uint8_t r = 0;
  std::uint8_t g = 0;
  std::uint8_t b = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
  [[nodiscard]] bool IsGrey() const { return r == g && g == b; }
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // top row first

  Image() = default;
  Image(int w, int h, Rgb fill = kBlack)
      : width(w),
        height(h),
        pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

  [[nodiscard]] bool Contains(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height;
  }
  [[nodiscard]] Rgb At(int x, int y) const { return pixels[Index(x, y)]; }
  // The grey level of a pixel: its green channel, which for a grey is every channel.
  [[nodiscard]] int Level(int x, int y) const { return At(x, y).g; }
  void Set(int x, int y, Rgb colour) { pixels[Index(x, y)] = colour; }
  // The `area` of this picture; `area` must lie inside it.
  [[nodiscard]] Image Crop(const Rect& area) const;

  friend bool operator==(const Image&, const Image&) = default;

 private:
  [[nodiscard]] std::size_t Index(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
};

// Whether `picture` lies in `screen` with its top-left corner at (x, y), every
// pixel but pure white exact: the clock keys white out, so there the screen
// shows whatever lies below.
bool ShowsPicture(const Image& screen, int x, int y, const Image& picture);

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& path);

// A bottom-up, uncompressed BMP of 24 bits, or of 8 bits with a palette, as a
// Windows resource loader expects it; throws std::runtime_error naming the
// first header field that is not.
Image ReadBmp(const std::filesystem::path& path);

// One picture of an .ico file, as the clock ships its icon: 32 bits with alpha (with
// the one-bit mask older readers use, which must agree with it), or PNG in RGBA.
struct IconFile {
  Image colour;
  std::vector<bool> transparent;    // alpha 0, top row first
  std::vector<std::uint8_t> alpha;  // top row first
  bool png = false;

  [[nodiscard]] bool IsTransparent(int x, int y) const {
    return transparent[static_cast<std::size_t>(y) * static_cast<std::size_t>(colour.width) +
                       static_cast<std::size_t>(x)];
  }
  [[nodiscard]] int Alpha(int x, int y) const {
    return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(colour.width) +
                 static_cast<std::size_t>(x)];
  }
};

// Every picture of an .ico file, in the directory's order. Throws std::runtime_error
// naming the first field that is not as described.
std::vector<IconFile> ReadIcoPictures(const std::filesystem::path& path);

// The `size` x `size` picture of an .ico file; throws when it has none.
IconFile ReadIco(const std::filesystem::path& path, int size);

// Binary PPM (P6): lossless, and every image viewer opens it.
void WritePpm(const Image& image, const std::filesystem::path& path);

}  // namespace tavorin::support
