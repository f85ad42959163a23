#include "face_rules.h"

#include "committed_assets.h"

namespace tavorin::asset_tests {

int BackgroundLevel(int row) { return CommittedBmp("blank.bmp").Level(0, row); }

int DigitInkLevel(int row) { return CommittedBmp(DigitFileName(8)).Level(0, row); }

std::vector<bool> InkMask(const Picture& picture) {
  std::vector<bool> mask(static_cast<std::size_t>(picture.width * picture.height));
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      mask[static_cast<std::size_t>(y * picture.width + x)] = IsInk(picture.Level(x, y));
    }
  }
  return mask;
}

}  // namespace tavorin::asset_tests
