/*
 * Converts window positions between twips and pixels, clamping the pixel result.
 */
#include "clock_window/twips.h"

#include <cmath>
#include <limits>

namespace tavorin {

int TwipsToPixels(double twips) {
  const double pixels = std::nearbyint(twips / kTwipsPerPixel);
  constexpr int kLimit = std::numeric_limits<int>::max() / 2;
  // Negated so that NaN, which fails every comparison, returns here, never reaching the cast.
  if (!(pixels > -kLimit)) return -kLimit;
  if (!(pixels < kLimit)) return kLimit;
  return static_cast<int>(pixels);
}

double PixelsToTwips(int pixels) { return static_cast<double>(pixels) * kTwipsPerPixel; }

}  // namespace tavorin
