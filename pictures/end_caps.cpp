#include "end_caps.h"

#include <algorithm>
#include <cmath>

#include "face_palette.h"

namespace tavorin::assets {

namespace {

// Edge pixels are anti-aliased against white from a 4 x 4 grid of samples; a pixel
// less than half covered becomes pure white, i.e. see-through.
constexpr int kSamplesPerSide = 4;
constexpr int kSamples = kSamplesPerSide * kSamplesPerSide;
constexpr double kFaceHeight = kFacePictureHeight;

// A point inside a corner's box, measured from the ellipse's centre towards the
// cap's outer side (`across`) and towards the top or bottom edge (`along`).
struct CornerOffset {
  double across = 0;
  double along = 0;
};

// `in`: distance from the cap's outer side; `from_edge`: from the top or bottom edge.
bool InCorner(const CornerRadii& radii, double in, double from_edge) {
  return in < radii.across && from_edge < radii.along;
}

CornerOffset OffsetInCorner(const CornerRadii& radii, double in, double from_edge) {
  return {radii.across - in, radii.along - from_edge};
}

double Length(CornerOffset offset) {
  return std::sqrt(offset.across * offset.across + offset.along * offset.along);
}

// 1 on the outline, below 1 inside it.
double EllipseNorm(const CornerRadii& radii, CornerOffset offset) {
  return Length({offset.across / radii.across, offset.along / radii.along});
}

// Samples sit on eighths and radii on quarters, so these products are exact and a
// sample lying right on the outline is judged the same by every maths library.
bool OnOrInsideOutline(const CornerRadii& radii, CornerOffset offset) {
  const double a2 = radii.across * radii.across;
  const double b2 = radii.along * radii.along;
  return offset.across * offset.across * b2 + offset.along * offset.along * a2 <= a2 * b2;
}

bool Inside(const CapShape& shape, double in, double down) {
  const double up = kFaceHeight - down;
  if (InCorner(shape.top, in, down)) {
    return OnOrInsideOutline(shape.top, OffsetInCorner(shape.top, in, down));
  }
  if (InCorner(shape.bottom, in, up)) {
    return OnOrInsideOutline(shape.bottom, OffsetInCorner(shape.bottom, in, up));
  }
  return true;
}

int CoveredSamples(const CapShape& shape, int in_column, int row) {
  int covered = 0;
  for (int sy = 0; sy < kSamplesPerSide; ++sy) {
    for (int sx = 0; sx < kSamplesPerSide; ++sx) {
      const double in = in_column + (sx + 0.5) / kSamplesPerSide;
      const double down = row + (sy + 0.5) / kSamplesPerSide;
      covered += Inside(shape, in, down) ? 1 : 0;
    }
  }
  return covered;
}

double SideGrey(const CapShape& shape, int row) {
  return shape.frame_grey_top +
         (shape.frame_grey_bottom - shape.frame_grey_top) * row / (kFaceHeight - 1);
}

// Around a corner the frame line bends with the outline: its grey and thickness shift
// from the horizontal edge's (two rows on top, one at the bottom) to the vertical
// side's one-pixel line, by how far round the corner the pixel sits. The inner edge of
// the line is smoothed over one pixel; inside it the body simply continues its rows.
double CornerGrey(const CapShape& shape, const CornerRadii& radii, double in, double from_edge,
                  int row, bool top) {
  const CornerOffset offset = OffsetInCorner(radii, in, from_edge);
  const double distance = Length(offset);
  if (distance == 0) {
    return BackgroundGrey(row);
  }
  const double depth = std::max(0.0, distance / EllipseNorm(radii, offset) - distance);
  const double sideness = offset.across / (offset.across + offset.along);
  const int edge_row = top ? std::min(static_cast<int>(depth), 1) : kFacePictureHeight - 1;
  const double edge_thickness = top ? 2 : 1;
  const double line_grey =
      BackgroundGrey(edge_row) * (1 - sideness) + SideGrey(shape, row) * sideness;
  const double thickness = edge_thickness * (1 - sideness) + sideness;
  const double line_weight = std::clamp(thickness + 0.5 - depth, 0.0, 1.0);
  return line_grey * line_weight + BackgroundGrey(row) * (1 - line_weight);
}

Rgb CapPixel(const CapShape& shape, int x, int y) {
  const int in_column = shape.frame_on_left ? x : shape.width - 1 - x;
  const int covered = CoveredSamples(shape, in_column, y);
  if (covered * 2 < kSamples) {
    return kWhite;
  }
  const double in = in_column + 0.5;
  const double down = y + 0.5;
  const double up = kFaceHeight - down;
  double grey = in_column == 0 ? SideGrey(shape, y) : BackgroundGrey(y);
  if (InCorner(shape.top, in, down)) {
    grey = CornerGrey(shape, shape.top, in, down, y, true);
  } else if (InCorner(shape.bottom, in, up)) {
    grey = CornerGrey(shape, shape.bottom, in, up, y, false);
  }
  const double coverage = static_cast<double>(covered) / kSamples;
  grey = grey * coverage + 255.0 * (1 - coverage);
  return Grey(static_cast<std::uint8_t>(std::lround(grey)));
}

}  // namespace

RgbImage MakeCapPicture(const CapShape& shape) {
  RgbImage picture(shape.width, kFacePictureHeight, kWhite);
  for (int y = 0; y < kFacePictureHeight; ++y) {
    for (int x = 0; x < shape.width; ++x) {
      picture.Set(x, y, CapPixel(shape, x, y));
    }
  }
  return picture;
}

// Radii chosen so the white corners are 12 + 12 pixels on the left and 15 + 14 on the right.
RgbImage MakeLeftCapPicture() {
  return MakeCapPicture({kLeftCapWidth, true, {7.5, 7.5}, {7.5, 7.5}, 0x75, 0x87});
}

RgbImage MakeRightCapPicture() {
  return MakeCapPicture({kRightCapWidth, false, {8.5, 8.25}, {8.0, 8.75}, 0x79, 0x82});
}

}  // namespace tavorin::assets
