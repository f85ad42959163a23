#include "face_pictures.h"

#include "face_palette.h"
#include "ink_painter.h"
#include "seven_segment.h"

namespace tavorin::assets {

namespace {

constexpr int kDotSize = 3;
constexpr int kUpperDotTop = 12;
constexpr int kLowerDotTop = 24;

// The slash's centre line runs from (6.0, row 11) to (1.0, row 27), in pixel-edge units.
constexpr int kSlashTopRow = 11;
constexpr int kSlashBottomRow = 27;
constexpr double kSlashTopCentre = 6.0;
constexpr double kSlashBottomCentre = 1.0;
constexpr double kSlashHalfWidth = 1.2;

BitMask ColonInk() {
  BitMask ink(kColonWidth, kFacePictureHeight);
  for (const int top : {kUpperDotTop, kLowerDotTop}) {
    for (int y = top; y < top + kDotSize; ++y) {
      for (int x = 0; x < kDotSize; ++x) {
        ink.Set(x, y);
      }
    }
  }
  return ink;
}

BitMask SlashInk() {
  BitMask ink(kSlashWidth, kFacePictureHeight);
  const double run = kSlashBottomRow - kSlashTopRow;
  for (int y = kSlashTopRow; y <= kSlashBottomRow; ++y) {
    const double along = (y - kSlashTopRow) / run;
    const double centre = kSlashTopCentre + (kSlashBottomCentre - kSlashTopCentre) * along;
    for (int x = 0; x < kSlashWidth; ++x) {
      const double offset = x + 0.5 - centre;
      if (offset > -kSlashHalfWidth && offset < kSlashHalfWidth) {
        ink.Set(x, y);
      }
    }
  }
  return ink;
}

RgbImage Inked(int width, const BitMask& ink) {
  RgbImage picture = MakeBackground(width);
  PaintInkWithShadow(picture, ink);
  return picture;
}

}  // namespace

RgbImage MakeDigitPicture(int digit) { return Inked(kDigitWidth, DigitInk(digit, kDigitWidth)); }

RgbImage MakeBlankPicture() { return MakeBackground(kDigitWidth); }

RgbImage MakeColonPicture() { return Inked(kColonWidth, ColonInk()); }

RgbImage MakeSlashPicture() { return Inked(kSlashWidth, SlashInk()); }

}  // namespace tavorin::assets
