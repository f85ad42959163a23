/*
 * Builds cell pictures from a mask of inked pixels laid over the plain background. The digit,
 * colon and slash makers size the mask to the picture's width and Inked finishes it; the blank is
 * background alone. Shapes are worked out in scaled pixels, so their edges follow the scale's own
 * grid.
 */
#include "pictures/face_pictures.h"

#include "pictures/face_palette.h"
#include "pictures/ink_painter.h"
#include "pictures/scaled_face.h"
#include "pictures/seven_segment.h"

namespace tavorin::pictures {

namespace {

// Two square dots at the colon's left edge.
constexpr int kDotSize = 3;
constexpr int kUpperDotTop = 12;
constexpr int kLowerDotTop = 24;

// The slash's centre line runs from (6.0, row 11) to (1.0, row 27), in pixel-edge units.
constexpr int kSlashTopRow = 11;
constexpr int kSlashBottomRow = 27;
constexpr double kSlashTopCentre = 6.0;
constexpr double kSlashBottomCentre = 1.0;
constexpr double kSlashHalfWidth = 1.2;

BitMask ColonInk(int width, Scale scale) {
  BitMask ink(width, scale.Px(kFacePictureHeight));
  // One size serves both dots, so they stay equal squares: 5 pixels at 150 %, starting at rows 18
  // and 36.
  const int size = scale.Px(kDotSize);
  for (const int design_top : {kUpperDotTop, kLowerDotTop}) {
    const int top = scale.Px(design_top);
    for (int y = top; y < top + size; ++y) {
      for (int x = 0; x < size; ++x) {
        ink.Set(x, y);
      }
    }
  }
  return ink;
}

// The stroke is drawn at the scaled resolution: each row's centre follows the line.
BitMask SlashInk(int width, Scale scale) {
  BitMask ink(width, scale.Px(kFacePictureHeight));
  const int top = scale.Px(kSlashTopRow);
  // The last scaled row of design row 27, taken from the boundary below it: 42 - 1 = 41 at 150 %.
  const int bottom = scale.Px(kSlashBottomRow + 1) - 1;
  const double run = bottom - top;
  const double factor = scale.factor();
  const double top_centre = kSlashTopCentre * factor;
  const double bottom_centre = kSlashBottomCentre * factor;
  const double half_width = kSlashHalfWidth * factor;
  for (int y = top; y <= bottom; ++y) {
    const double along = (y - top) / run;
    const double centre = top_centre + (bottom_centre - top_centre) * along;
    for (int x = 0; x < width; ++x) {
      // Measured from the pixel's centre: on row 19 at 100 % the line is at 3.5, so columns 2 to 4
      // are inked.
      const double offset = x + 0.5 - centre;
      if (offset > -half_width && offset < half_width) {
        ink.Set(x, y);
      }
    }
  }
  return ink;
}

// The background comes first because the shadow is a darkening of what lies beneath it.
RgbImage Inked(int width, const BitMask& ink, Scale scale) {
  RgbImage picture = MakeBackground(width, scale);
  PaintInkWithShadow(picture, ink, scale);
  return picture;
}

}  // namespace

RgbImage MakeDigitPicture(int digit, Scale scale) {
  // Digit cells have no fixed picture, so NoPicture selects the width they share.
  const int width = PictureWidth(DesignPicture::NoPicture, scale);
  return Inked(width, DigitInk(digit, width, scale), scale);
}

RgbImage MakeBlankPicture(Scale scale) {
  return MakeBackground(PictureWidth(DesignPicture::Blank, scale), scale);
}

RgbImage MakeColonPicture(Scale scale) {
  const int width = PictureWidth(DesignPicture::Colon, scale);
  return Inked(width, ColonInk(width, scale), scale);
}

RgbImage MakeSlashPicture(Scale scale) {
  const int width = PictureWidth(DesignPicture::Slash, scale);
  return Inked(width, SlashInk(width, scale), scale);
}

}  // namespace tavorin::pictures
