// The asset tests read the committed pictures with the tests' one strict reader
// (tests/support/image.h): 24-bit and 8-bit BMP and a single-image 24-bit ICO,
// every header field as a Windows resource loader expects it. It is independent
// of the generator's writer on purpose, so a fault in one is not mirrored by the
// other.
#pragma once

#include "support/image.h"

namespace tavorin::asset_tests {

using Pixel = support::Rgb;
using Picture = support::Image;
using support::IconFile;
using support::ReadBmp;
using support::ReadBytes;
using support::ReadIco;

inline constexpr Pixel kWhitePixel = support::kWhite;
inline constexpr Pixel kBlackPixel = support::kBlack;

}  // namespace tavorin::asset_tests
