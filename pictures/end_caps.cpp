#include "pictures/end_caps.h"

#include <algorithm>
#include <cmath>

#include "pictures/face_palette.h"
#include "pictures/scaled_face.h"

namespace tavorin::pictures {

namespace {

// Edge pixels are anti-aliased against white from a 4 x 4 grid of samples; a pixel
// less than half covered becomes pure white, i.e. see-through.
constexpr int kSamplesPerSide = 4;
constexpr int kSamples = kSamplesPerSide * kSamplesPerSide;

// Frame line thickness at 100 %: two rows on top, one at the bottom, one column at the side.
constexpr int kTopFrameRows = 2;
constexpr int kSideFrameColumns = 1;

// A point inside a corner's box, measured from the ellipse's centre towards the
// cap's outer side (`across`) and towards the top or bottom edge (`along`).
struct CornerOffset {
  double across = 0;
  double along = 0;
};

// Everything about one cap at one scale, in that scale's pixels.
struct ScaledCap {
  const CapShape& shape;
  Scale scale;
  int width;
  int height;
  CornerRadii top;
  CornerRadii bottom;
  int top_frame;
  int bottom_frame;
  int side_frame;

  ScaledCap(const CapShape& cap, int cap_width, Scale at)
      : shape(cap),
        scale(at),
        width(cap_width),
        height(at.Px(kFacePictureHeight)),
        top{cap.top.across * at.factor(), cap.top.along * at.factor()},
        bottom{cap.bottom.across * at.factor(), cap.bottom.along * at.factor()},
        top_frame(at.Px(kTopFrameRows)),
        bottom_frame(at.Px(kFacePictureHeight) - at.Px(kFacePictureHeight - 1)),
        side_frame(at.Px(kSideFrameColumns)) {}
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

// Samples sit on eighths and radii on small binary fractions at every supported scale,
// so these products are exact and a sample lying right on the outline is judged the
// same by every maths library.
bool OnOrInsideOutline(const CornerRadii& radii, CornerOffset offset) {
  const double a2 = radii.across * radii.across;
  const double b2 = radii.along * radii.along;
  return offset.across * offset.across * b2 + offset.along * offset.along * a2 <= a2 * b2;
}

bool Inside(const ScaledCap& cap, double in, double down) {
  const double up = cap.height - down;
  if (InCorner(cap.top, in, down)) {
    return OnOrInsideOutline(cap.top, OffsetInCorner(cap.top, in, down));
  }
  if (InCorner(cap.bottom, in, up)) {
    return OnOrInsideOutline(cap.bottom, OffsetInCorner(cap.bottom, in, up));
  }
  return true;
}

int CoveredSamples(const ScaledCap& cap, int in_column, int row) {
  int covered = 0;
  for (int sy = 0; sy < kSamplesPerSide; ++sy) {
    for (int sx = 0; sx < kSamplesPerSide; ++sx) {
      const double in = in_column + (sx + 0.5) / kSamplesPerSide;
      const double down = row + (sy + 0.5) / kSamplesPerSide;
      covered += Inside(cap, in, down) ? 1 : 0;
    }
  }
  return covered;
}

double SideGrey(const ScaledCap& cap, int row) {
  return cap.shape.frame_grey_top + (cap.shape.frame_grey_bottom - cap.shape.frame_grey_top) * row /
                                        (static_cast<double>(cap.height) - 1);
}

// Around a corner the frame line bends with the outline: its grey and thickness shift
// from the horizontal edge's to the vertical side's, by how far round the corner the
// pixel sits. The inner edge of the line is smoothed over one pixel; inside it the
// body simply continues its rows.
double CornerGrey(const ScaledCap& cap, const CornerRadii& radii, double in, double from_edge,
                  int row, bool top) {
  const CornerOffset offset = OffsetInCorner(radii, in, from_edge);
  const double distance = Length(offset);
  if (distance == 0) {
    return BackgroundGrey(row, cap.scale);
  }
  const double depth = std::max(0.0, distance / EllipseNorm(radii, offset) - distance);
  const double sideness = offset.across / (offset.across + offset.along);
  const int edge_thickness = top ? cap.top_frame : cap.bottom_frame;
  const int into_edge = std::min(static_cast<int>(depth), edge_thickness - 1);
  const int edge_row = top ? into_edge : cap.height - 1 - into_edge;
  const double line_grey =
      BackgroundGrey(edge_row, cap.scale) * (1 - sideness) + SideGrey(cap, row) * sideness;
  const double thickness = edge_thickness * (1 - sideness) + cap.side_frame * sideness;
  const double line_weight = std::clamp(thickness + 0.5 - depth, 0.0, 1.0);
  return line_grey * line_weight + BackgroundGrey(row, cap.scale) * (1 - line_weight);
}

Rgb CapPixel(const ScaledCap& cap, int x, int y) {
  const int in_column = cap.shape.frame_on_left ? x : cap.width - 1 - x;
  const int covered = CoveredSamples(cap, in_column, y);
  if (covered * 2 < kSamples) {
    return kWhite;
  }
  const double in = in_column + 0.5;
  const double down = y + 0.5;
  const double up = cap.height - down;
  double grey = in_column < cap.side_frame ? SideGrey(cap, y) : BackgroundGrey(y, cap.scale);
  if (InCorner(cap.top, in, down)) {
    grey = CornerGrey(cap, cap.top, in, down, y, true);
  } else if (InCorner(cap.bottom, in, up)) {
    grey = CornerGrey(cap, cap.bottom, in, up, y, false);
  }
  const double coverage = static_cast<double>(covered) / kSamples;
  grey = grey * coverage + 255.0 * (1 - coverage);
  return Grey(static_cast<std::uint8_t>(std::lround(grey)));
}

// Radii chosen so the white corners are 12 + 12 pixels on the left and 15 + 14 on the
// right at 100 %.
constexpr CapShape kLeftCap{true, {7.5, 7.5}, {7.5, 7.5}, 0x75, 0x87};
constexpr CapShape kRightCap{false, {8.5, 8.25}, {8.0, 8.75}, 0x79, 0x82};

}  // namespace

RgbImage MakeCapPicture(const CapShape& shape, int width, Scale scale) {
  const ScaledCap cap(shape, width, scale);
  RgbImage picture(width, cap.height, kWhite);
  for (int y = 0; y < cap.height; ++y) {
    for (int x = 0; x < width; ++x) {
      picture.Set(x, y, CapPixel(cap, x, y));
    }
  }
  return picture;
}

RgbImage MakeLeftCapPicture(Scale scale) {
  return MakeCapPicture(kLeftCap, PictureWidth(DesignPicture::LeftCap, scale), scale);
}

RgbImage MakeRightCapPicture(Scale scale) {
  return MakeCapPicture(kRightCap, PictureWidth(DesignPicture::RightCap, scale), scale);
}

}  // namespace tavorin::pictures
