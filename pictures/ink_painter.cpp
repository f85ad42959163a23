#include "pictures/ink_painter.h"

#include <cstdlib>

#include "pictures/face_palette.h"

namespace tavorin::pictures {

namespace {

// The shadow falls two design pixels right and down; a tent blur one design pixel wide
// softens its edge (weights 1 2 1 across and down at 100 %).
constexpr int kShadowOffset = 2;
constexpr int kShadowBlurRadius = 1;

class Shadow {
 public:
  explicit Shadow(Scale scale)
      : offset_(scale.Px(kShadowOffset)),
        radius_(scale.Px(kShadowBlurRadius)),
        total_((radius_ + 1) * (radius_ + 1) * (radius_ + 1) * (radius_ + 1)) {}

  // How much a pixel darkens, 0 to kShadowDepth, rounded half up.
  [[nodiscard]] int Darkening(const BitMask& ink, int x, int y) const {
    int covered = 0;
    for (int dy = -radius_; dy <= radius_; ++dy) {
      for (int dx = -radius_; dx <= radius_; ++dx) {
        if (ink.At(x - offset_ + dx, y - offset_ + dy)) {
          covered += (radius_ + 1 - std::abs(dx)) * (radius_ + 1 - std::abs(dy));
        }
      }
    }
    return (kShadowDepth * covered * 2 + total_) / (total_ * 2);
  }

 private:
  int offset_;
  int radius_;
  int total_;
};

}  // namespace

RgbImage MakeBackground(int width, Scale scale) {
  const int height = scale.Px(kFacePictureHeight);
  RgbImage picture(width, height, kBlack);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.Set(x, y, Grey(BackgroundGrey(y, scale)));
    }
  }
  return picture;
}

void PaintInkWithShadow(RgbImage& picture, const BitMask& ink, Scale scale) {
  const Shadow shadow(scale);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      if (ink.At(x, y)) {
        picture.Set(x, y, Grey(SegmentGrey(y, scale)));
        continue;
      }
      const int darkening = shadow.Darkening(ink, x, y);
      if (darkening > 0) {
        picture.Set(x, y, Grey(static_cast<std::uint8_t>(BackgroundGrey(y, scale) - darkening)));
      }
    }
  }
}

}  // namespace tavorin::pictures
