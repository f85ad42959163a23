// The shape of the face's seven-segment digits.
#pragma once

#include <optional>

#include "rgb_image.h"

namespace tavorin::assets {

enum class Segment { kTop, kUpperRight, kLowerRight, kBottom, kLowerLeft, kUpperLeft, kMiddle };

// The digit box: 14 x 25 pixels, placed at the glyph's column 0, row 7.
inline constexpr int kDigitBoxLeft = 0;
inline constexpr int kDigitBoxTop = 7;
inline constexpr int kDigitBoxWidth = 14;
inline constexpr int kDigitBoxHeight = 25;

// Which bar owns pixel (x, y) of the digit box, if any. Bars are 3 px thick and meet
// their neighbours on a diagonal, so a lone lit bar shows bevelled ends.
std::optional<Segment> SegmentAt(int x, int y);

bool IsLit(int digit, Segment segment);

// The lit pixels of `digit` (0-9), in glyph coordinates of a picture `width` wide.
BitMask DigitInk(int digit, int width);

}  // namespace tavorin::assets
