// The fields the clock window's handlers share. All start at zero (false).
#pragma once

#include <cstdint>

#include "core/flag.h"

namespace tavorin {

struct ClockState {
  std::int32_t ShowAbout = 0;    // open the help window at start: 0 no, 1 yes
  std::int32_t DragOriginX = 0;  // pointer within the Move cell at its latest press, twips
  std::int32_t DragOriginY = 0;
  std::int32_t SavedLeft = 0;  // position read from the store, twips; only start-up uses it
  std::int32_t SavedTop = 0;
  Flag AmerEuro = kFalse;  // month before day
  Flag TopMost = kFalse;   // stay above all other windows
  Flag Startup = kFalse;   // start at logon
};

}  // namespace tavorin
