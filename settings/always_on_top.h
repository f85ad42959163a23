// Keeping the clock above other windows.
#pragma once

#include "platform/platform.h"

namespace tavorin {

// Puts the clock window into or out of the top-most band (which also shows it),
// then names the next press's action on the second colon.
void PlaceInTopMostBand(Platform& platform, bool topMost);

}  // namespace tavorin
