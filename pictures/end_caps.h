// The face's two rounded ends, at any scale. Pure white outside their corners is the
// colour key that the window turns see-through.
#pragma once

#include <cstdint>

#include "pictures/display_scale.h"
#include "pictures/rgb_image.h"

namespace tavorin::pictures {

// A corner's rounding at 100 %: an ellipse quadrant, `across` wide and `along` high.
struct CornerRadii {
  double across = 0;
  double along = 0;
};

// The outline of one end: which side carries the frame line, and how round each corner is.
struct CapShape {
  bool frame_on_left = true;
  CornerRadii top;
  CornerRadii bottom;
  std::uint8_t frame_grey_top = 0;  // the vertical frame line lightens downwards
  std::uint8_t frame_grey_bottom = 0;
};

// The cap drawn `width` scaled pixels wide.
RgbImage MakeCapPicture(const CapShape& shape, int width, Scale scale);

RgbImage MakeLeftCapPicture(Scale scale);
RgbImage MakeRightCapPicture(Scale scale);

}  // namespace tavorin::pictures
