#include "pictures/help_picture.h"

#include <array>
#include <string_view>

#include "core/face_layout.h"
#include "core/hot_spots.h"
#include "pictures/pixel_font.h"
#include "pictures/rounded_ramp.h"

namespace tavorin::pictures {

namespace {

// The face shows a plain moment: 12:00:00 on 01/01/2000.
constexpr std::string_view kShownDigits = "12000001012000";

constexpr int kArrowLength = 38;
constexpr int kArrowHeadRows = 3;  // 1, 3 and 5 px wide, the point next to the face
constexpr int kAboveTip = 71;
constexpr int kBelowTip = 119;

constexpr std::array<int, 2> kAboveLineTops{8, 22};
constexpr std::array<int, 2> kBelowLineTops{160, 174};

enum class Side { kAbove, kBelow };

// Each hot spot's arrow; its caption is the hot spot's own (core/hot_spots.h), the
// start-at-logon cell's the desktop's.
struct Callout {
  int cell = 0;
  int arrow_x = 0;
  Side side = Side::kAbove;
};

constexpr std::array kCallouts{
    Callout{kHideCell, 34, Side::kAbove},       Callout{kTopMostCell, 111, Side::kAbove},
    Callout{kSwapCell, 204, Side::kAbove},      Callout{kExitCell, 322, Side::kAbove},
    Callout{kRunAtLogonCell, 69, Side::kBelow}, Callout{kMoveCell, 156, Side::kBelow},
    Callout{kHelpCell, 247, Side::kBelow},
};

// A line one design pixel wide whose tip row is next to the face; the head widens by a
// design pixel each side per design row, drawn as a smooth ramp at the scaled rows.
void DrawArrow(RgbImage& picture, int x, Side side, Scale scale) {
  const int line_left = scale.Px(x);
  const int line_right = scale.Px(x + 1);  // exclusive
  const int first =
      side == Side::kAbove ? scale.Px(kAboveTip - kArrowLength + 1) : scale.Px(kBelowTip);
  const int last =
      side == Side::kAbove ? scale.Px(kAboveTip + 1) - 1 : scale.Px(kBelowTip + kArrowLength) - 1;
  const int head_rows = scale.Px(kArrowHeadRows);
  const int head_half_width = scale.Px(kArrowHeadRows - 1);
  for (int y = first; y <= last; ++y) {
    const int from_tip = side == Side::kAbove ? last - y : y - first;
    const int half_width =
        from_tip < head_rows ? RoundedRamp(0, head_half_width, from_tip, head_rows - 1) : 0;
    for (int column = line_left - half_width; column < line_right + half_width; ++column) {
      picture.Set(column, y, kBlack);
    }
  }
}

// An empty line leaves its slot free, so a one-line caption sits on the level of the
// other captions' first or second line.
void DrawCaption(RgbImage& picture, const Callout& callout, const CaptionLines& lines,
                 Scale scale) {
  const auto& tops = callout.side == Side::kAbove ? kAboveLineTops : kBelowLineTops;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const std::string_view text = lines[line];
    if (!text.empty()) {
      DrawText(picture, text, callout.arrow_x - TextWidth(text) / 2, tops[line], kBlack, scale);
    }
  }
}

}  // namespace

RgbImage MakeHelpPicture(const FacePictureSet& pictures, const CaptionLines& logonCaption) {
  const Scale scale = pictures.scale;
  RgbImage picture(scale.Px(kHelpWidth), scale.Px(kHelpHeight), kWhite);
  picture.Paste(ComposeFace(pictures, kShownDigits), scale.Px(kHelpFaceLeft),
                scale.Px(kHelpFaceTop));
  for (const Callout& callout : kCallouts) {
    DrawArrow(picture, callout.arrow_x, callout.side, scale);
    const HotSpot* spot = HotSpotOnCell(callout.cell);
    DrawCaption(
        picture, callout,
        callout.cell == kRunAtLogonCell || spot == nullptr ? logonCaption : spot->helpCaption,
        scale);
  }
  return picture;
}

}  // namespace tavorin::pictures
