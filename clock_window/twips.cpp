#include "clock_window/twips.h"

#include <cmath>
#include <limits>

namespace tavorin {

int TwipsToPixels(float twips) {
  const double pixels = std::nearbyint(static_cast<double>(twips) / kTwipsPerPixel);
  constexpr int kLimit = std::numeric_limits<int>::max() / 2;
  if (!(pixels > -kLimit)) return -kLimit;
  if (!(pixels < kLimit)) return kLimit;
  return static_cast<int>(pixels);
}

float PixelsToTwips(int pixels) { return static_cast<float>(pixels) * kTwipsPerPixel; }

}  // namespace tavorin
