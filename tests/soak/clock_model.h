// What the clock should make of the pointer: the soak's own account of every
// press, move and release it sends, kept beside the real program and compared
// with it. It follows the rules a user sees, cell by cell:
//  - a press runs the command of the cell it lands on, with any button; while a
//    button is held, further presses and everything else belong to that cell;
//  - moves with the left button alone held on the move cell drag the window,
//    keeping the pointer where it was on the window at the latest press;
//  - every release saves all six settings;
//  - a clock that start-up brought into view keeps its saved place in the store
//    until the first press on the face.
#pragma once

#include <optional>
#include <string>

// Before any X header: Xlib's macros (None, ...) clash with names in it.
#include "core/face_layout.h"
#include "support/geometry.h"
#include "support/wine_registry.h"

namespace tavorin::soak {

using support::RegistryValues;
using support::ScreenPoint;

// A program outside Program Files keeps its logon choice under the user's Run key,
// and only while it is on.
using support::kUserRunKey;

// The X pointer buttons the soak uses.
inline constexpr unsigned kButtons[] = {1, 2, 3};

struct ExpectedClock {
  ScreenPoint window;  // top-left of the clock window, pixels
  // The saved place of a clock that opened elsewhere because that place was off
  // every monitor: the store keeps it until the user acts on the face.
  std::optional<ScreenPoint> keptPlace;
  bool amerEuro = true;
  bool topMost = true;
  bool startup = false;
  int showAbout = 0;
  bool helpShown = false;

  // The six stored settings as the clock writes them.
  [[nodiscard]] RegistryValues Store() const;
  // The user's Run value for a clock started from `quotedExe`; none while off.
  [[nodiscard]] std::optional<std::string> RunValue(const std::string& quotedExe) const;
};

class ClockModel {
 public:
  explicit ClockModel(const ExpectedClock& start) : clock_(start) {}

  void Move(ScreenPoint point);
  void Press(unsigned button);
  void Release(unsigned button);
  // The help window was closed from outside.
  void HelpClosed() { clock_.helpShown = false; }

  // The face cell under a screen point, or -1 off the face.
  [[nodiscard]] int CellAt(ScreenPoint point) const;
  [[nodiscard]] bool Dragging() const { return pressedCell_ == 16 && held_ == 1U << 1; }
  [[nodiscard]] bool Holds(unsigned button) const { return (held_ & (1U << button)) != 0; }
  [[nodiscard]] bool AnyHeld() const { return held_ != 0; }
  [[nodiscard]] int pressedCell() const { return pressedCell_; }
  [[nodiscard]] ScreenPoint pointer() const { return pointer_; }
  // Pointer position within the window at the latest press on the move cell.
  [[nodiscard]] ScreenPoint dragOrigin() const { return origin_; }
  [[nodiscard]] const ExpectedClock& clock() const { return clock_; }

  struct Counts {
    int presses = 0, releases = 0, moves = 0;
    int runAtLogon = 0, topMost = 0, swaps = 0, help = 0, dragMoves = 0;
  };
  [[nodiscard]] const Counts& counts() const { return counts_; }

 private:
  ExpectedClock clock_;
  ScreenPoint pointer_{};
  unsigned held_ = 0;  // bit n: X button n
  int pressedCell_ = -1;
  ScreenPoint origin_{};
  Counts counts_;
};

}  // namespace tavorin::soak
