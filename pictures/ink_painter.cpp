#include "ink_painter.h"

#include <array>

#include "face_palette.h"

namespace tavorin::assets {

namespace {

// The shadow falls two pixels right and down; a small blur softens its edge.
constexpr int kShadowOffset = 2;
constexpr std::array<std::array<int, 3>, 3> kShadowBlur{{{1, 2, 1}, {2, 4, 2}, {1, 2, 1}}};
constexpr int kShadowBlurTotal = 16;

int ShadowCoverage(const BitMask& ink, int x, int y) {
  int covered = 0;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      if (ink.At(x - kShadowOffset + dx, y - kShadowOffset + dy)) {
        covered += kShadowBlur[static_cast<std::size_t>(dy + 1)][static_cast<std::size_t>(dx + 1)];
      }
    }
  }
  return covered;
}

}  // namespace

RgbImage MakeBackground(int width) {
  RgbImage picture(width, kFacePictureHeight, kBlack);
  for (int y = 0; y < kFacePictureHeight; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.Set(x, y, Grey(BackgroundGrey(y)));
    }
  }
  return picture;
}

void PaintInkWithShadow(RgbImage& picture, const BitMask& ink) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (ink.At(x, y)) {
        picture.Set(x, y, Grey(SegmentGrey(y)));
        continue;
      }
      const int coverage = ShadowCoverage(ink, x, y);
      if (coverage > 0) {
        const int darkening =
            (kShadowDepth * coverage * 2 + kShadowBlurTotal) / (kShadowBlurTotal * 2);
        picture.Set(x, y, Grey(static_cast<std::uint8_t>(BackgroundGrey(y) - darkening)));
      }
    }
  }
}

}  // namespace tavorin::assets
