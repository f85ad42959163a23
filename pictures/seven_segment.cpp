#include "pictures/seven_segment.h"

#include <algorithm>
#include <array>

#include "pictures/face_palette.h"

namespace tavorin::pictures {

namespace {

// Bit i set: Segment(i) lit.
constexpr std::array<unsigned, 10> kLitSegments{
    0b0111111,  // 0: a b c d e f
    0b0000110,  // 1: b c
    0b1011011,  // 2: a b d e g
    0b1001111,  // 3: a b c d g
    0b1100110,  // 4: b c f g
    0b1101101,  // 5: a c d f g
    0b1111101,  // 6: a c d e f g
    0b0000111,  // 7: a b c
    0b1111111,  // 8: all
    0b1101111,  // 9: a b c d f g
};

}  // namespace

DigitBox DigitBoxAt(Scale scale) {
  DigitBox box;
  box.top = scale.Px(kDigitBoxTop);
  box.width = scale.Px(kDigitBoxLeft + kDigitBoxWidth) - scale.Px(kDigitBoxLeft);
  box.height = scale.Px(kDigitBoxTop + kDigitBoxHeight) - box.top;
  box.bar = scale.Px(kDigitBarThickness);
  box.middle_top = (box.height - box.bar) / 2;  // 11 at 100 %: two openings of equal height
  box.middle_cut = scale.Px(1);
  return box;
}

std::optional<Segment> SegmentAt(const DigitBox& box, int x, int y) {
  const int last_column = box.width - 1;
  const int last_row = box.height - 1;
  if (x < 0 || y < 0 || x > last_column || y > last_row) {
    return std::nullopt;
  }
  const bool left = x <= last_column / 2;
  const int from_side = std::min(x, last_column - x);
  if (y < box.bar) {
    // The top bar is a trapezoid; the side bars take the triangles under its ends.
    if (from_side >= y) return Segment::kTop;
    return left ? Segment::kUpperLeft : Segment::kUpperRight;
  }
  if (y > last_row - box.bar) {
    if (from_side >= last_row - y) return Segment::kBottom;
    return left ? Segment::kLowerLeft : Segment::kLowerRight;
  }
  const int middle_bottom = box.middle_top + box.bar - 1;
  if (y >= box.middle_top && y <= middle_bottom) {
    // The lower bars reach up into the middle bar's last rows, cutting its bottom corners.
    if (from_side + (middle_bottom - y) < box.middle_cut) {
      return left ? Segment::kLowerLeft : Segment::kLowerRight;
    }
    return Segment::kMiddle;
  }
  if (from_side >= box.bar) {
    return std::nullopt;  // the digit's inner openings
  }
  if (y < box.middle_top) return left ? Segment::kUpperLeft : Segment::kUpperRight;
  return left ? Segment::kLowerLeft : Segment::kLowerRight;
}

bool IsLit(int digit, Segment segment) {
  const unsigned bit = 1U << static_cast<unsigned>(segment);
  return (kLitSegments[static_cast<std::size_t>(digit)] & bit) != 0;
}

BitMask DigitInk(int digit, int width, Scale scale) {
  const DigitBox box = DigitBoxAt(scale);
  const int left = scale.Px(kDigitBoxLeft);
  BitMask ink(width, scale.Px(kFacePictureHeight));
  for (int y = 0; y < box.height; ++y) {
    for (int x = 0; x < box.width; ++x) {
      const std::optional<Segment> segment = SegmentAt(box, x, y);
      if (segment && IsLit(digit, *segment)) {
        ink.Set(left + x, box.top + y);
      }
    }
  }
  return ink;
}

}  // namespace tavorin::pictures
