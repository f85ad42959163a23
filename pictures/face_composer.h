// Lays the face pictures side by side exactly as the clock window's cell table does.
#pragma once

#include <string_view>
#include <vector>

#include "pictures/display_scale.h"
#include "pictures/rgb_image.h"

namespace tavorin::pictures {

// Every picture the face needs, drawn for one scale.
struct FacePictureSet {
  Scale scale;
  std::vector<RgbImage> digits;  // 0-9
  RgbImage blank;
  RgbImage colon;
  RgbImage slash;
  RgbImage left_cap;
  RgbImage right_cap;
};

FacePictureSet MakeFacePictureSet(Scale scale);

// `digits`: one character '0'-'9' per digit cell, left to right (hours, minutes,
// seconds, the two date fields, the year). Throws std::invalid_argument otherwise.
// Each cell shows the left part of its picture, as wide as the cell.
RgbImage ComposeFace(const FacePictureSet& pictures, std::string_view digits);

}  // namespace tavorin::pictures
