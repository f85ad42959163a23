// The greys every face picture is painted with.
#pragma once

#include <cstdint>

namespace tavorin::assets {

inline constexpr int kFacePictureHeight = 39;

// The backdrop is uniform across each row, so any two cells placed side by side join
// without a seam: a dark frame line, a bright highlight band, a body that lightens
// downwards, and a bottom frame line.
std::uint8_t BackgroundGrey(int row);

// Lit segments darken from the top of the digit (row 7) to its bottom (row 31).
std::uint8_t SegmentGrey(int row);

// How much a fully covered shadow pixel is darker than the background beneath it.
inline constexpr int kShadowDepth = 58;

}  // namespace tavorin::assets
