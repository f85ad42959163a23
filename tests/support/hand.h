// A hand on the pointer of the desktop a clock program shows on: the real pointer of an
// X server (XDisplay, through XTest) or the simulated desktop's. Buttons by X's numbers.
#pragma once

#include "support/geometry.h"

namespace tavorin::support {

class Hand {
 public:
  static constexpr unsigned kLeftButton = 1;
  static constexpr unsigned kMiddleButton = 2;
  static constexpr unsigned kRightButton = 3;

  Hand() = default;
  Hand(const Hand&) = delete;
  Hand& operator=(const Hand&) = delete;

  virtual void MoveTo(ScreenPoint point) = 0;
  virtual void Press(unsigned button) = 0;
  virtual void Release(unsigned button) = 0;
  void Click(ScreenPoint point, unsigned button) {
    MoveTo(point);
    Press(button);
    Release(button);
  }
  // Press at `from`, move in `steps` even steps to `to`, release there.
  void Drag(ScreenPoint from, ScreenPoint to, unsigned button, int steps = 10) {
    MoveTo(from);
    Press(button);
    for (int step = 1; step <= steps; ++step) {
      MoveTo(
          {from.x + ((to.x - from.x) * step / steps), from.y + ((to.y - from.y) * step / steps)});
    }
    Release(button);
  }
  // The top-level window that takes pointer input at the pointer's place, or 0 for the
  // desktop itself: see-through pixels of a window pass the pointer on.
  virtual unsigned long WindowUnderPointer() = 0;

 protected:
  ~Hand() = default;
};

}  // namespace tavorin::support
