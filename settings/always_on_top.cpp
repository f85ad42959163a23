/*
 * Sets the window's top-most state, then gives its cell the tooltip for the opposite state.
 */
#include "settings/always_on_top.h"

#include "clock_window/face_layout.h"

namespace tavorin {

void PlaceInTopMostBand(Platform& platform, bool topMost) {
  platform.SetTopMostBand(topMost);
  platform.SetCellTooltip(kTopMostCell, topMost ? kTipNotTopMost : kTipTopMost);
}

}  // namespace tavorin
