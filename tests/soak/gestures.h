// Random use of the clock face: taps, chords, drags and idle wandering, sent to
// the pointer (X, or the simulated desktop's) and told to the model alike. Never a press
// on the caps (hide, exit).
#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>

// Before any X header: Xlib's macros (None, ...) clash with names in it.
#include "core/face_layout.h"
#include "soak/clock_model.h"
#include "support/x_display.h"

namespace tavorin::soak {

// Where a drag may take the clock: on the screen, and clear of the help window,
// which opens in the middle of the screen and would take the presses meant for the face.
inline constexpr int kMaxWindowLeft = 1024 - 378;
inline constexpr int kMaxWindowTop = 160;
// Far from both windows: a resting pointer there shows no tooltip.
inline constexpr ScreenPoint kParking{1023, 767};

class Gestures {
 public:
  Gestures(support::Hand& pointer, ClockModel& model, std::uint32_t seed)
      : pointer_(pointer), model_(model), random_(seed) {}

  void RandomGesture();
  // A press and release of `button` on a random point of `cell`.
  void Tap(int cell, unsigned button);
  // The left button down on the move cell, `steps` moves, up again.
  void Drag(ScreenPoint windowTarget, int steps);
  // The pointer resting on `cell`, no button held.
  void Hover(int cell) { Move(OnCell(cell)); }
  void Park() { Move(kParking); }

  // The latest actions, oldest first: what to replay when the clock disagrees.
  [[nodiscard]] std::string Recent() const;

 private:
  void Move(ScreenPoint point);
  void Press(unsigned button);
  void Release(unsigned button);
  void Note(const std::string& action);

  void Wander();
  void RandomTap();
  void Hold();
  // Moves with the left button alone held on the move cell, towards `windowTarget`.
  void DragMoves(ScreenPoint windowTarget, int steps);

  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
  unsigned RandomButton() { return kButtons[Between(0, 2)]; }
  // A cell to press: hot spots as often as digits, never a cap.
  int RandomCell();
  ScreenPoint AnywhereOnScreen();
  ScreenPoint OnCell(int cell);
  ScreenPoint WindowTarget();

  support::Hand& pointer_;
  ClockModel& model_;
  std::mt19937 random_;
  std::deque<std::string> recent_;
  long actions_ = 0;
};

}  // namespace tavorin::soak
