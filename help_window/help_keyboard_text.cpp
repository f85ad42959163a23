/*
 * Builds one paragraph describing the clock's buttons for keyboard users. A fixed introduction
 * comes first, then one sentence for each entry of kHotSpots, in table order, because the
 * introduction ends by promising left to right. The desktop's own words are used for the start at
 * logon button.
 */
#include "help_window/help_keyboard_text.h"

#include <string_view>

#include "core/hot_spots.h"
#include "core/spoken_news.h"

namespace tavorin {

namespace {

// What the hot spot on `cell` is called from the keyboard, and what its press does.
std::string Said(const HotSpot& spot, const DesktopWords& words) {
  switch (spot.cell) {
    case kHideCell:
      return "Hide For 10 Seconds hides the clock for ten seconds";
    case kRunAtLogonCell:
      return std::string(words.runAtLogon) + " turns starting at logon on or off";
    case kTopMostCell:
      // The string_view is copied into a std::string so that the literal can be appended with +.
      return std::string(kTopMostName) + " keeps the clock above other windows, or not";
    case kMoveCell:
      return "Move is for dragging the clock with the pointer";
    case kSwapCell:
      return "Swap Day And Month shows the date the other way round";
    case kHelpCell:
      return "Help opens this window";
    case kExitCell:
      return "Exit ends Tavorin";
    // A hot spot added to the table without a case here would be read out as a bare full stop.
    default:
      return {};
  }
}

}  // namespace

std::string HelpKeyboardText(const DesktopWords& words) {
  std::string text =
      "Tavorin shows the time and the date. To reach it from the keyboard, start Tavorin "
      "again, from your desktop's shortcut, its application menu or its Run dialog: the "
      "clock takes the focus and says the time. Tab, Shift+Tab and the arrow keys move "
      "between its seven buttons, Space or Enter presses one, and Escape goes back to the "
      "window you were in. From left to right:";
  for (const HotSpot& spot : kHotSpots) {
    text += ' ';
    text += Said(spot, words);
    text += '.';
  }
  return text;
}

}  // namespace tavorin
