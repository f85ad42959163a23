// The greys every face picture is painted with, at any display scale.
#pragma once

#include <cstdint>

#include "pictures/display_scale.h"

namespace tavorin::pictures {

inline constexpr int kFacePictureHeight = 39;  // at 100 %

// The backdrop is uniform across each row, so any two cells placed side by side join
// without a seam: a dark frame line, a bright highlight band, a body that lightens
// downwards, and a bottom frame line. `row` counts scaled rows.
std::uint8_t BackgroundGrey(int row, Scale scale);

// Lit segments darken from the top of the digit box to its bottom.
std::uint8_t SegmentGrey(int row, Scale scale);

// How much a fully covered shadow pixel is darker than the background beneath it.
inline constexpr int kShadowDepth = 58;

// The brightest grey a face picture uses; above it lies only the white colour key.
inline constexpr std::uint8_t kBrightestFaceGrey = 0xE7;

}  // namespace tavorin::pictures
