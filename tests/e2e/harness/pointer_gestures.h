// The pointer gestures every end-to-end fixture makes on either program's face.
#pragma once

#include "support/clock_program.h"
#include "support/xvfb_display.h"

namespace tavorin::e2e {

// Takes the pointer to the screen's far corner, off the face, so that no tooltip pops
// up over the cells a screenshot is to read.
inline void ParkPointer(support::ClockProgram& program) {
  program.hand().MoveTo({support::XvfbDisplay::kWidth - 1, support::XvfbDisplay::kHeight - 1});
}

// Clicks face cell `index` of the face whose corner stands at `face`, then parks the
// pointer.
inline void ClickCell(support::ClockProgram& program, support::ScreenPoint face, int index,
                      unsigned button = support::Hand::kLeftButton) {
  program.hand().Click(support::CellCentre(face, index), button);
  ParkPointer(program);
}

}  // namespace tavorin::e2e
