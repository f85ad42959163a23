#include "seven_segment.h"

#include <algorithm>
#include <array>

namespace tavorin::assets {

namespace {

constexpr int kThickness = 3;
constexpr int kLastColumn = kDigitBoxWidth - 1;
constexpr int kLastRow = kDigitBoxHeight - 1;
constexpr int kMiddleTop = 11;  // the middle bar spans box rows 11-13
constexpr int kMiddleBottom = kMiddleTop + kThickness - 1;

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

std::optional<Segment> SegmentAt(int x, int y) {
  if (x < 0 || y < 0 || x > kLastColumn || y > kLastRow) {
    return std::nullopt;
  }
  const bool left = x <= kLastColumn / 2;
  const int from_side = std::min(x, kLastColumn - x);
  if (y < kThickness) {
    // The top bar is a trapezoid; the side bars take the triangles under its ends.
    if (from_side >= y) return Segment::kTop;
    return left ? Segment::kUpperLeft : Segment::kUpperRight;
  }
  if (y > kLastRow - kThickness) {
    if (from_side >= kLastRow - y) return Segment::kBottom;
    return left ? Segment::kLowerLeft : Segment::kLowerRight;
  }
  if (y >= kMiddleTop && y <= kMiddleBottom) {
    // The lower bars reach up to the middle bar's last row, cutting its bottom corners.
    if (y == kMiddleBottom && from_side == 0) {
      return left ? Segment::kLowerLeft : Segment::kLowerRight;
    }
    return Segment::kMiddle;
  }
  if (from_side >= kThickness) {
    return std::nullopt;  // the digit's inner openings
  }
  if (y < kMiddleTop) return left ? Segment::kUpperLeft : Segment::kUpperRight;
  return left ? Segment::kLowerLeft : Segment::kLowerRight;
}

bool IsLit(int digit, Segment segment) {
  const unsigned bit = 1U << static_cast<unsigned>(segment);
  return (kLitSegments[static_cast<std::size_t>(digit)] & bit) != 0;
}

BitMask DigitInk(int digit, int width) {
  BitMask ink(width, kDigitBoxTop + kDigitBoxHeight);
  for (int y = 0; y < kDigitBoxHeight; ++y) {
    for (int x = 0; x < kDigitBoxWidth; ++x) {
      const std::optional<Segment> segment = SegmentAt(x, y);
      if (segment && IsLit(digit, *segment)) {
        ink.Set(kDigitBoxLeft + x, kDigitBoxTop + y);
      }
    }
  }
  return ink;
}

}  // namespace tavorin::assets
