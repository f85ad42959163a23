#include "clock_icon.h"

#include <algorithm>
#include <array>

#include "rounded_ramp.h"
#include "seven_segment.h"

namespace tavorin::assets {

namespace {

constexpr int kPanelLeft = 1;
constexpr int kPanelRight = 30;
constexpr int kPanelTop = 5;
constexpr int kPanelBottom = 22;
constexpr int kCornerCut = 2;  // pixels trimmed diagonally off each panel corner

constexpr std::uint8_t kOutlineGrey = 0x6E;
constexpr std::uint8_t kHighlightGrey = 0xF6;
constexpr std::uint8_t kPanelTopGrey = 0xD2;
constexpr std::uint8_t kPanelBottomGrey = 0xEC;
constexpr std::uint8_t kInkTopGrey = 0x26;
constexpr std::uint8_t kInkBottomGrey = 0x55;
constexpr int kShadowDarkening = 0x30;

// Small digits 5 x 12 with 2 px bars, and a colon of two 2 x 2 dots.
constexpr int kDigitWidth = 5;
constexpr int kDigitHeight = 12;
constexpr int kBar = 2;
constexpr int kDigitTop = 8;
constexpr std::array<int, 4> kDigitLefts{1, 7, 18, 24};
constexpr std::array<int, 4> kShownDigits{1, 1, 0, 0};
constexpr int kColonLeft = 14;
constexpr std::array<int, 2> kColonDotTops{kDigitTop + 2, kDigitTop + 8};

bool InPanel(int x, int y) {
  if (x < kPanelLeft || x > kPanelRight || y < kPanelTop || y > kPanelBottom) {
    return false;
  }
  const int from_side = std::min(x - kPanelLeft, kPanelRight - x);
  const int from_edge = std::min(y - kPanelTop, kPanelBottom - y);
  return from_side + from_edge >= kCornerCut;
}

bool OnOutline(int x, int y) {
  return InPanel(x, y) &&
         (!InPanel(x - 1, y) || !InPanel(x + 1, y) || !InPanel(x, y - 1) || !InPanel(x, y + 1));
}

std::uint8_t GreyRamp(std::uint8_t from, std::uint8_t to, int step, int steps) {
  return static_cast<std::uint8_t>(RoundedRamp(from, to, step, steps));
}

std::uint8_t PanelGrey(int y) {
  if (y == kPanelTop + 1) {
    return kHighlightGrey;
  }
  return GreyRamp(kPanelTopGrey, kPanelBottomGrey, y - kPanelTop - 2, kPanelBottom - kPanelTop - 3);
}

bool MiniSegmentLit(int digit, int x, int y) {
  const bool left = x < kBar;
  const bool right = x >= kDigitWidth - kBar;
  const bool upper = y < kDigitHeight / 2 + 1;
  const bool lower = y >= kDigitHeight / 2 - 1;
  const int middle_top = kDigitHeight / 2 - 1;
  if (y < kBar && IsLit(digit, Segment::kTop)) return true;
  if (y >= kDigitHeight - kBar && IsLit(digit, Segment::kBottom)) return true;
  if (y >= middle_top && y < middle_top + kBar && IsLit(digit, Segment::kMiddle)) return true;
  if (upper && left && IsLit(digit, Segment::kUpperLeft)) return true;
  if (upper && right && IsLit(digit, Segment::kUpperRight)) return true;
  if (lower && left && IsLit(digit, Segment::kLowerLeft)) return true;
  return lower && right && IsLit(digit, Segment::kLowerRight);
}

BitMask TimeInk() {
  BitMask ink(kIconSize, kIconSize);
  for (std::size_t i = 0; i < kDigitLefts.size(); ++i) {
    for (int y = 0; y < kDigitHeight; ++y) {
      for (int x = 0; x < kDigitWidth; ++x) {
        if (MiniSegmentLit(kShownDigits[i], x, y)) {
          ink.Set(kDigitLefts[i] + x, kDigitTop + y);
        }
      }
    }
  }
  for (const int top : kColonDotTops) {
    for (int y = top; y < top + kBar; ++y) {
      for (int x = kColonLeft; x < kColonLeft + kBar; ++x) {
        ink.Set(x, y);
      }
    }
  }
  return ink;
}

}  // namespace

IconPicture MakeClockIcon() {
  IconPicture icon{RgbImage(kIconSize, kIconSize, kBlack), BitMask(kIconSize, kIconSize)};
  const BitMask ink = TimeInk();
  for (int y = 0; y < kIconSize; ++y) {
    for (int x = 0; x < kIconSize; ++x) {
      if (!InPanel(x, y)) {
        icon.transparent.Set(x, y);
      } else if (OnOutline(x, y)) {
        icon.colour.Set(x, y, Grey(kOutlineGrey));
      } else if (ink.At(x, y)) {
        icon.colour.Set(
            x, y, Grey(GreyRamp(kInkTopGrey, kInkBottomGrey, y - kDigitTop, kDigitHeight - 1)));
      } else if (ink.At(x - 1, y - 1)) {
        icon.colour.Set(x, y, Grey(static_cast<std::uint8_t>(PanelGrey(y) - kShadowDarkening)));
      } else {
        icon.colour.Set(x, y, Grey(PanelGrey(y)));
      }
    }
  }
  return icon;
}

}  // namespace tavorin::assets
