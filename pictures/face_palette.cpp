#include "face_palette.h"

#include <algorithm>
#include <array>

#include "rounded_ramp.h"

namespace tavorin::assets {

namespace {

constexpr std::array<std::uint8_t, 7> kTopRows{0x65, 0x6E, 0xAF, 0xC1, 0xD0, 0xDD, 0xE7};
constexpr std::array<std::uint8_t, 3> kBottomRows{0xCF, 0xCE, 0xA4};

constexpr int kBodyFirstRow = 7;
constexpr int kBodyLastRow = 35;
constexpr int kBodyTop = 0xA3;
constexpr int kBodyBottom = 0xDC;

constexpr int kDigitTopRow = 7;
constexpr int kDigitBottomRow = 31;
constexpr int kSegmentTop = 0x26;
constexpr int kSegmentBottom = 0x61;

}  // namespace

std::uint8_t BackgroundGrey(int row) {
  if (row < kBodyFirstRow) {
    return kTopRows[static_cast<std::size_t>(std::max(row, 0))];
  }
  if (row > kBodyLastRow) {
    return kBottomRows[static_cast<std::size_t>(std::min(row - kBodyLastRow - 1, 2))];
  }
  return static_cast<std::uint8_t>(
      RoundedRamp(kBodyTop, kBodyBottom, row - kBodyFirstRow, kBodyLastRow - kBodyFirstRow));
}

std::uint8_t SegmentGrey(int row) {
  const int step = std::clamp(row, kDigitTopRow, kDigitBottomRow) - kDigitTopRow;
  return static_cast<std::uint8_t>(
      RoundedRamp(kSegmentTop, kSegmentBottom, step, kDigitBottomRow - kDigitTopRow));
}

}  // namespace tavorin::assets
