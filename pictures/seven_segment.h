// The shape of the face's seven-segment digits, at any display scale.
#pragma once

#include <optional>

#include "pictures/display_scale.h"
#include "pictures/rgb_image.h"

namespace tavorin::pictures {

enum class Segment { kTop, kUpperRight, kLowerRight, kBottom, kLowerLeft, kUpperLeft, kMiddle };

// The digit box at 100 %: 14 x 25 pixels at the glyph's column 0, row 7, bars 3 thick.
inline constexpr int kDigitBoxLeft = 0;
inline constexpr int kDigitBoxTop = 7;
inline constexpr int kDigitBoxWidth = 14;
inline constexpr int kDigitBoxHeight = 25;
inline constexpr int kDigitBarThickness = 3;

// The digit box as drawn at one scale, in that scale's pixels.
struct DigitBox {
  int top = 0;  // glyph row of the box's first row
  int width = 0;
  int height = 0;
  int bar = 0;         // thickness of every bar
  int middle_top = 0;  // box row where the middle bar starts
  int middle_cut = 0;  // how far the lower side bars bite into the middle bar's ends
};

DigitBox DigitBoxAt(Scale scale);

// Which bar owns pixel (x, y) of the digit box, if any. Bars meet their neighbours on a
// diagonal, so a lone lit bar shows bevelled ends.
std::optional<Segment> SegmentAt(const DigitBox& box, int x, int y);

bool IsLit(int digit, Segment segment);

// The lit pixels of `digit` (0-9), in glyph coordinates of a picture `width` wide.
BitMask DigitInk(int digit, int width, Scale scale);

}  // namespace tavorin::pictures
