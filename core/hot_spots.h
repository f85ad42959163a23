// The seven hot spots, left to right across the face: where each is, what the help
// picture calls it, and whether assistive technology may press it. One table for the
// help picture, the help picture's text alternative and every platform's accessible
// buttons.
#pragma once

#include <array>
#include <string_view>

#include "core/face_layout.h"

namespace tavorin {

struct HotSpot {
  int cell = 0;
  // Where it is on the face, in words, as the help picture's text alternative says it.
  std::string_view place;
  // The help picture's caption, line by line; empty for start at logon, whose caption
  // is the desktop's (DesktopWords::logonCaption).
  std::array<std::string_view, 2> helpCaption;
  // Its default action does what a left click does; Move's click only starts a drag.
  bool pressable = false;
};

inline constexpr std::array<HotSpot, 7> kHotSpots{{
    {kHideCell, "Left end cap", {"Hide For", "10 Seconds"}, true},
    {kRunAtLogonCell, "First colon", {}, true},
    {kTopMostCell, "Second colon", {"Always On", "Top Or Not"}, true},
    {kMoveCell, "Gap between time and date", {"Move", ""}, false},
    {kSwapCell, "First slash", {"Swap", "Day and Month"}, true},
    {kHelpCell, "Second slash", {"Show", "Help"}, true},
    {kExitCell, "Right end cap", {"", "Exit"}, true},
}};

// The hot spot on cell `cell`, or nullptr for a digit cell.
constexpr const HotSpot* HotSpotOnCell(int cell) {
  for (const HotSpot& spot : kHotSpots) {
    if (spot.cell == cell) {
      return &spot;
    }
  }
  return nullptr;
}

}  // namespace tavorin
