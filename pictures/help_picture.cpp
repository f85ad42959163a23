#include "help_picture.h"

#include <array>
#include <string_view>

#include "pixel_font.h"

namespace tavorin::assets {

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

// An empty line leaves its slot free, so a one-line caption sits on the level of the
// other captions' first or second line.
struct Callout {
  int arrow_x;
  Side side;
  std::array<std::string_view, 2> lines;
};

constexpr std::array kCallouts{
    Callout{34, Side::kAbove, {"Hide For", "10 Seconds"}},
    Callout{111, Side::kAbove, {"Always On", "Top Or Not"}},
    Callout{204, Side::kAbove, {"Swap", "Day and Month"}},
    Callout{322, Side::kAbove, {"", "Exit"}},
    Callout{69, Side::kBelow, {"Run When Windows", "Starts Or Not"}},
    Callout{156, Side::kBelow, {"Move", ""}},
    Callout{247, Side::kBelow, {"Show", "Help"}},
};

void DrawArrow(RgbImage& picture, int x, Side side) {
  const int tip = side == Side::kAbove ? kAboveTip : kBelowTip;
  const int towards_tail = side == Side::kAbove ? -1 : 1;
  for (int step = 0; step < kArrowLength; ++step) {
    const int y = tip + towards_tail * step;
    const int half_width = step < kArrowHeadRows ? step : 0;
    for (int dx = -half_width; dx <= half_width; ++dx) {
      picture.Set(x + dx, y, kBlack);
    }
  }
}

void DrawCaption(RgbImage& picture, const Callout& callout) {
  const auto& tops = callout.side == Side::kAbove ? kAboveLineTops : kBelowLineTops;
  for (std::size_t line = 0; line < callout.lines.size(); ++line) {
    const std::string_view text = callout.lines[line];
    if (!text.empty()) {
      DrawText(picture, text, callout.arrow_x - TextWidth(text) / 2, tops[line], kBlack);
    }
  }
}

}  // namespace

RgbImage MakeHelpPicture(const FacePictureSet& pictures) {
  RgbImage picture(kHelpWidth, kHelpHeight, kWhite);
  picture.Paste(ComposeFace(pictures, kShownDigits), kHelpFaceLeft, kHelpFaceTop);
  for (const Callout& callout : kCallouts) {
    DrawArrow(picture, callout.arrow_x, callout.side);
    DrawCaption(picture, callout);
  }
  return picture;
}

}  // namespace tavorin::assets
