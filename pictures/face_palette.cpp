#include "pictures/face_palette.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "pictures/rounded_ramp.h"

namespace tavorin::pictures {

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

// Design rows that keep their own greys, band by band: the top frame line, the
// highlight, the two rows under the body and the bottom frame line. A scale redraws
// each band over its scaled rows, so a frame line stays dark and crisp.
struct Band {
  int first;
  int last;
};
constexpr std::array<Band, 4> kFixedBands{{{0, 1}, {2, 6}, {36, 37}, {38, 38}}};

int DesignGrey(int row) {
  if (row < kBodyFirstRow) {
    return kTopRows[static_cast<std::size_t>(row)];
  }
  return kBottomRows[static_cast<std::size_t>(row - kBodyLastRow - 1)];
}

// The band's greys sampled at the centre of a scaled row, interpolated between design
// rows; at 100 % every centre lands on a design row and gives its grey exactly.
int BandGrey(const Band& band, int row, Scale scale) {
  const int first = scale.Px(band.first);
  const int rows = scale.Px(band.last + 1) - first;
  const int design_rows = band.last - band.first + 1;
  const double at = std::clamp((row - first + 0.5) * design_rows / rows - 0.5, 0.0,
                               static_cast<double>(design_rows - 1));
  const int below = static_cast<int>(at);
  const int above = std::min(below + 1, design_rows - 1);
  const double weight = at - below;
  const double grey =
      DesignGrey(band.first + below) * (1 - weight) + DesignGrey(band.first + above) * weight;
  return static_cast<int>(std::lround(grey));
}

}  // namespace

std::uint8_t BackgroundGrey(int row, Scale scale) {
  const int last = scale.Px(kFacePictureHeight) - 1;
  row = std::clamp(row, 0, last);
  const int body_first = scale.Px(kBodyFirstRow);
  const int body_last = scale.Px(kBodyLastRow + 1) - 1;
  if (row >= body_first && row <= body_last) {
    return static_cast<std::uint8_t>(
        RoundedRamp(kBodyTop, kBodyBottom, row - body_first, body_last - body_first));
  }
  for (const Band& band : kFixedBands) {
    if (row < scale.Px(band.last + 1)) {
      return static_cast<std::uint8_t>(BandGrey(band, row, scale));
    }
  }
  return kBottomRows.back();
}

std::uint8_t SegmentGrey(int row, Scale scale) {
  const int top = scale.Px(kDigitTopRow);
  const int bottom = scale.Px(kDigitBottomRow + 1) - 1;
  const int step = std::clamp(row, top, bottom) - top;
  return static_cast<std::uint8_t>(RoundedRamp(kSegmentTop, kSegmentBottom, step, bottom - top));
}

}  // namespace tavorin::pictures
