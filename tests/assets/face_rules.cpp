/*
 * Turns two reference pictures into per-row greys and judges other pictures against them. The
 * blank cell supplies the background and the digit 8 the ink tone, both read through the shared
 * bitmap cache. The shadow check sorts pixels into ink, plain background and shadow, and stops at
 * the first one that breaks a rule.
 */
#include "face_rules.h"

#include "committed_assets.h"

namespace tavorin::asset_tests {

int BackgroundLevel(int row) { return CommittedBmp("blank.bmp").Level(0, row); }

// Column 0 works because the 8 is inked flush left; outside the digit's rows the value is not an
// ink tone.
int DigitInkLevel(int row) { return CommittedBmp(DigitFileName(8)).Level(0, row); }

std::vector<bool> InkMask(const support::Image& picture) {
  std::vector<bool> mask(static_cast<std::size_t>(picture.width * picture.height));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      mask[(static_cast<std::size_t>(y) * picture.width) + x] = IsInk(picture.Level(x, y));
    }
  }
  return mask;
}

::testing::AssertionResult ShadowFallsDownRightOfInk(const support::Image& picture) {
  constexpr int kClearlyDarker = 12;
  const auto ink = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < picture.width && y < picture.height &&
           IsInk(picture.Level(x, y));
  };
  const auto darkening = [&](int x, int y) { return BackgroundLevel(y) - picture.Level(x, y); };
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      if (ink(x, y)) {
        // Ink at (4, 10) demands a shadow at (6, 12), unless that spot is off the picture or is
        // ink itself.
        if (x + 2 < picture.width && y + 2 < picture.height && !ink(x + 2, y + 2) &&
            darkening(x + 2, y + 2) < kClearlyDarker) {
          return ::testing::AssertionFailure() << "no shadow at (" << x + 2 << ", " << y + 2
                                               << ") below ink at (" << x << ", " << y << ")";
        }
        continue;
      }
      if (darkening(x, y) <= 0) {
        continue;
      }
      if (picture.Level(x, y) < kShadowDarkest) {
        return ::testing::AssertionFailure()
               << "shadow at (" << x << ", " << y << ") is too dark: " << picture.Level(x, y);
      }
      // A dark pixel at (5, 15) needs ink somewhere in columns 2-4, rows 12-14; ink straight above
      // or straight beside it does not count.
      bool cast_by_ink = false;
      for (int dy = 1; dy <= 3; ++dy) {
        for (int dx = 1; dx <= 3; ++dx) {
          cast_by_ink = cast_by_ink || ink(x - dx, y - dy);
        }
      }
      if (!cast_by_ink) {
        return ::testing::AssertionFailure()
               << "dark pixel at (" << x << ", " << y << ") with no ink up and left of it";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace tavorin::asset_tests
