// Where the clock opens, so that a face saved on a monitor that is gone is never left
// out of reach. Pure: the monitors come in, a position goes out.
#pragma once

#include <vector>

#include "platform/platform.h"

namespace tavorin {

struct FacePlacement {
  PixelPoint topLeft;
  // True when the face had to be moved from where it was asked to be.
  bool displaced = false;
};

// When the face is placed.
enum class PlacementMoment {
  kStart,          // at a start: where the user left it, as far as it can be reached
  kDisplayChange,  // after a scale or monitor change, which the user did not choose
};

// `face`: the visible face at its wanted place; `moveCell`: the Move cell within it,
// relative to the face's top-left corner. Kept as it is when it lies wholly on the
// monitors (spanning several counts). After a display change, a face that fits in the
// work area of its monitor (the one holding its Move cell, else the nearest) is brought
// wholly into it. Otherwise kept when its Move cell lies wholly on a monitor (the user
// can drag it back), or brought into the work area of the nearest monitor. With no
// monitor known, nothing moves.
FacePlacement PlaceFace(const PixelRect& face, const PixelRect& moveCell,
                        const std::vector<Monitor>& monitors, PlacementMoment moment);

}  // namespace tavorin
