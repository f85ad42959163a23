/*
 * Draws the clock icon at a given scale as a grey picture with a transparency mask. IconGeometry
 * first scales the design coordinates, then TimeInk marks the pixels of the digits and colon in a
 * mask of their own. MakeClockIcon walks the pixels and paints the first layer that applies:
 * outside, outline, ink, shadow, panel. The ink mask must be finished before that walk, since a
 * shadow pixel is found by looking up and to the left in it.
 */
#include "pictures/clock_icon.h"

#include <algorithm>
#include <array>

#include "pictures/rounded_ramp.h"
#include "pictures/seven_segment.h"

namespace tavorin::pictures {

namespace {

// Design geometry at 100 %; the panel's right and bottom are its last column and row.
constexpr int kPanelLeft = 1;
constexpr int kPanelRight = 30;
constexpr int kPanelTop = 5;
constexpr int kPanelBottom = 22;
constexpr int kCornerCut = 2;  // pixels trimmed diagonally off each panel corner
constexpr int kOutline = 1;

constexpr std::uint8_t kOutlineGrey = 0x6E;
constexpr std::uint8_t kHighlightGrey = 0xF6;
constexpr std::uint8_t kPanelTopGrey = 0xD2;
constexpr std::uint8_t kPanelBottomGrey = 0xEC;
constexpr std::uint8_t kInkTopGrey = 0x26;
constexpr std::uint8_t kInkBottomGrey = 0x55;
constexpr int kShadowDarkening = 0x30;
constexpr int kShadowOffset = 1;

// Small digits 5 x 12 with 2 px bars, and a colon of two 2 x 2 dots.
constexpr int kDigitWidth = 5;
constexpr int kDigitHeight = 12;
constexpr int kBar = 2;
constexpr int kDigitTop = 8;
constexpr std::array<int, 4> kDigitLefts{1, 7, 18, 24};
// With the colon this reads 11:00. The first digit's cell starts on the panel's left edge, column
// 1, but a 1 lights only its right bars, columns 4 and 5 at 100 %, so the outline hides no ink. A
// digit with left bars would lose its outer column there.
constexpr std::array<int, 4> kShownDigits{1, 1, 0, 0};
constexpr int kColonLeft = 14;
constexpr std::array<int, 2> kColonDotTops{kDigitTop + 2, kDigitTop + 8};

// A digit's width at one scale: where rounding leaves no column between two digits
// (75 %), one narrower, unless that would leave no room for a zero's hollow (50 %).
int DigitWidth(Scale scale) {
  const int spacing = std::min(scale.Px(kDigitLefts[1]) - scale.Px(kDigitLefts[0]),
                               scale.Px(kDigitLefts[3]) - scale.Px(kDigitLefts[2]));
  // At 100 % both pairs are 6 apart, so the width stays 5 with one column free. The floor of 3 is
  // the least that holds two one-pixel bars and a hollow.
  return std::max(3, std::min(scale.Px(kDigitWidth), spacing - 1));
}

// The icon's geometry at one scale, in that scale's pixels.
struct IconGeometry {
  // A band's last row is the scaled start of the next band minus 1, so that neighbouring bands
  // meet without gap or overlap after rounding. At 100 % the highlight is row 6, the ramp rows 7
  // to 21, and row 22 is left to the outline.
  explicit IconGeometry(Scale scale)
      : size(scale.Px(kIconSize)),
        panel_left(scale.Px(kPanelLeft)),
        panel_right(scale.Px(kPanelRight + 1) - 1),
        panel_top(scale.Px(kPanelTop)),
        panel_bottom(scale.Px(kPanelBottom + 1) - 1),
        corner_cut(scale.Px(kCornerCut)),
        outline(scale.Px(kOutline)),
        highlight_first(scale.Px(kPanelTop + 1)),
        highlight_last(scale.Px(kPanelTop + 2) - 1),
        ramp_first(scale.Px(kPanelTop + 2)),
        ramp_last(scale.Px(kPanelBottom) - 1),
        digit_width(DigitWidth(scale)),
        digit_height(scale.Px(kDigitHeight)),
        // Where rounding widens the bars (75 %, 125 %), a zero would close up: keep a
        // hollow of at least one column between its two bars.
        bar(std::min(scale.Px(kBar), (digit_width - 1) / 2)),
        digit_top(scale.Px(kDigitTop)),
        colon_left(scale.Px(kColonLeft)),
        shadow_offset(scale.Px(kShadowOffset)) {}

  int size;
  int panel_left, panel_right, panel_top, panel_bottom, corner_cut, outline;
  int highlight_first, highlight_last, ramp_first, ramp_last;
  // digit_width must stay declared before bar: members are initialised in declaration order, and
  // bar is computed from it.
  int digit_width, digit_height, bar, digit_top, colon_left, shadow_offset;
};

bool InPanel(const IconGeometry& icon, int x, int y) {
  if (x < icon.panel_left || x > icon.panel_right || y < icon.panel_top || y > icon.panel_bottom) {
    return false;
  }
  const int from_side = std::min(x - icon.panel_left, icon.panel_right - x);
  const int from_edge = std::min(y - icon.panel_top, icon.panel_bottom - y);
  // Adding the distances to the nearest side and the nearest top or bottom edge cuts the corner
  // diagonally. At 100 % (1,5), (2,5) and (1,6) give 0, 1 and 1 and are dropped, while (2,6) gives
  // 2 and stays.
  return from_side + from_edge >= icon.corner_cut;
}

bool OnOutline(const IconGeometry& icon, int x, int y) {
  if (!InPanel(icon, x, y)) {
    return false;
  }
  // Testing neighbours against InPanel, not the rectangle, makes the outline follow the cut
  // corners: (2,6) belongs to it at 100 % because (1,6) is outside.
  for (int step = 1; step <= icon.outline; ++step) {
    if (!InPanel(icon, x - step, y) || !InPanel(icon, x + step, y) || !InPanel(icon, x, y - step) ||
        !InPanel(icon, x, y + step)) {
      return true;
    }
  }
  return false;
}

std::uint8_t GreyRamp(std::uint8_t from, std::uint8_t to, int step, int steps) {
  return static_cast<std::uint8_t>(RoundedRamp(from, to, step, steps));
}

std::uint8_t PanelGrey(const IconGeometry& icon, int y) {
  if (y >= icon.highlight_first && y <= icon.highlight_last) {
    return kHighlightGrey;
  }
  return GreyRamp(kPanelTopGrey, kPanelBottomGrey, y - icon.ramp_first,
                  icon.ramp_last - icon.ramp_first);
}

bool MiniSegmentLit(const IconGeometry& icon, int digit, int x, int y) {
  // For a height of 12 and a bar of 2 this is 5, so the middle bar takes rows 5 and 6. Both the
  // upper half, rows 0 to 6, and the lower half, rows 5 to 11, include those rows, which keeps the
  // side strokes unbroken in digits whose middle bar is dark.
  const int middle_top = (icon.digit_height - icon.bar) / 2;
  const bool left = x < icon.bar;
  const bool right = x >= icon.digit_width - icon.bar;
  const bool upper = y < middle_top + icon.bar;
  const bool lower = y >= middle_top;
  if (y < icon.bar && IsLit(digit, Segment::kTop)) return true;
  if (y >= icon.digit_height - icon.bar && IsLit(digit, Segment::kBottom)) return true;
  if (y >= middle_top && y < middle_top + icon.bar && IsLit(digit, Segment::kMiddle)) return true;
  if (upper && left && IsLit(digit, Segment::kUpperLeft)) return true;
  if (upper && right && IsLit(digit, Segment::kUpperRight)) return true;
  if (lower && left && IsLit(digit, Segment::kLowerLeft)) return true;
  return lower && right && IsLit(digit, Segment::kLowerRight);
}

BitMask TimeInk(const IconGeometry& icon, Scale scale) {
  BitMask ink(icon.size, icon.size);
  for (std::size_t i = 0; i < kDigitLefts.size(); ++i) {
    const int left = scale.Px(kDigitLefts[i]);
    for (int y = 0; y < icon.digit_height; ++y) {
      for (int x = 0; x < icon.digit_width; ++x) {
        if (MiniSegmentLit(icon, kShownDigits[i], x, y)) {
          ink.Set(left + x, icon.digit_top + y);
        }
      }
    }
  }
  // Each dot is a square as wide as a digit's bar, so it narrows with the bars. At 100 % the dots
  // fill columns 14 and 15 in rows 10 to 11 and 16 to 17.
  for (const int design_top : kColonDotTops) {
    const int top = scale.Px(design_top);
    for (int y = top; y < top + icon.bar; ++y) {
      for (int x = icon.colon_left; x < icon.colon_left + icon.bar; ++x) {
        ink.Set(x, y);
      }
    }
  }
  return ink;
}

}  // namespace

IconPicture MakeClockIcon(Scale scale) {
  const IconGeometry geometry(scale);
  const int size = geometry.size;
  IconPicture icon{RgbImage(size, size, kBlack), BitMask(size, size)};
  const BitMask ink = TimeInk(geometry, scale);
  const int shadow = geometry.shadow_offset;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      if (!InPanel(geometry, x, y)) {
        // The colour here stays the black the image was filled with.
        icon.transparent.Set(x, y);
      } else if (OnOutline(geometry, x, y)) {
        icon.colour.Set(x, y, Grey(kOutlineGrey));
      } else if (ink.At(x, y)) {
        // The ramp is measured from the digits' top row, so the colon's dots take the same grey as
        // the digit rows beside them.
        icon.colour.Set(x, y,
                        Grey(GreyRamp(kInkTopGrey, kInkBottomGrey, y - geometry.digit_top,
                                      geometry.digit_height - 1)));
      } else if (ink.At(x - shadow, y - shadow)) {
        // The panel's darkest grey, 0xD2, less 0x30 leaves 0xA2, so the subtraction cannot wrap
        // below zero.
        icon.colour.Set(x, y,
                        Grey(static_cast<std::uint8_t>(PanelGrey(geometry, y) - kShadowDarkening)));
      } else {
        icon.colour.Set(x, y, Grey(PanelGrey(geometry, y)));
      }
    }
  }
  return icon;
}

IconPicture MakeClockIconOfSize(int pixels) {
  // Multiplying first matters: pixels / kIconSize alone would truncate to whole multiples of the
  // design size. The percentage is still rounded down.
  return MakeClockIcon(Scale(pixels * 100 / kIconSize));
}

}  // namespace tavorin::pictures
