// The face's two rounded ends. Pure white outside their corners is the colour key
// that the window turns see-through.
#pragma once

#include "rgb_image.h"

namespace tavorin::assets {

inline constexpr int kLeftCapWidth = 12;
inline constexpr int kRightCapWidth = 10;

// A corner's rounding: an ellipse quadrant, `across` wide and `along` high.
struct CornerRadii {
  double across = 0;
  double along = 0;
};

// The outline of one end: which side carries the frame line, and how round each corner is.
struct CapShape {
  int width = 0;
  bool frame_on_left = true;
  CornerRadii top;
  CornerRadii bottom;
  std::uint8_t frame_grey_top = 0;  // the vertical frame line lightens downwards
  std::uint8_t frame_grey_bottom = 0;
};

RgbImage MakeCapPicture(const CapShape& shape);

RgbImage MakeLeftCapPicture();
RgbImage MakeRightCapPicture();

}  // namespace tavorin::assets
