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

// `face`: the visible face at its wanted place; `moveCell`: the Move cell within it,
// relative to the face's top-left corner. Kept as it is when it lies wholly on the
// monitors (spanning several counts), or when its Move cell lies wholly on one of them
// (the user can drag it back); otherwise brought wholly into the work area of the
// nearest monitor. With no monitor known, nothing moves.
FacePlacement PlaceFace(const PixelRect& face, const PixelRect& moveCell,
                        const std::vector<Monitor>& monitors);

}  // namespace tavorin
