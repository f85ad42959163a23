// Shared vocabulary for checking face pictures: the greys the design names.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "support/image.h"

namespace tavorin::asset_tests {

inline constexpr int kFaceRows = 39;
inline constexpr int kBrightestFaceGrey = 0xE7;  // anything brighter would be near the key

// Lit segments, colon dots and the slash shade from about 0x26 to about 0x61; shadows
// start at about 0x6D, so the two never mix up.
inline constexpr int kInkDarkest = 0x26;
inline constexpr int kInkLightest = 0x61;
inline constexpr int kShadowDarkest = 0x6D;

inline bool IsInk(int level) { return level <= kInkLightest; }

// The background grey of `row`, taken from blank.bmp (which the background test pins).
int BackgroundLevel(int row);

// The ink tone of `row` as the digit 8 shows it, for checking colon and slash match it.
int DigitInkLevel(int row);

// Ink pixels of a face picture as a row-major mask.
std::vector<bool> InkMask(const support::Image& picture);

// The soft drop shadow: it only darkens pixels down and to the right of ink (one to
// three pixels away), never as dark as ink, and is clearly there two pixels
// diagonally below every ink edge.
::testing::AssertionResult ShadowFallsDownRightOfInk(const support::Image& picture);

}  // namespace tavorin::asset_tests
