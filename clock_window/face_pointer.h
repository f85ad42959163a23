// The rules a hand feels on the face, written once for every platform: which cell owns
// a press, where in that cell the pointer is, what a second button does while one is
// held, the drag, and a press the window system takes away. Platforms report only
// what their desktop gives (a button, the held buttons, the pointer's place, a lost
// pointer); this turns it into the clock window's handlers.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tavorin {

class MainFrm;

// Pointer buttons as the clock window's handlers take them: one bit each.
inline constexpr std::int16_t kLeftButton = 1;
inline constexpr std::int16_t kRightButton = 2;
inline constexpr std::int16_t kMiddleButton = 4;

class FacePointer {
 public:
  FacePointer(Platform& platform, MainFrm& main);

  // A press on a cell owns the pointer until its last button is up: further presses,
  // the moves and the releases go to that cell, wherever the pointer is. A press off
  // the face is no press.
  void Press(PointerButton button, PointerPlace at);
  void Move(PointerButtons held, PointerPlace at);
  void Release(PointerButton button, PointerPlace at);
  // The window system took the pointer: a drag of the Move cell takes it back and goes
  // on; any other press ends here, without the release's save, so it cannot take the
  // next press.
  void Lost();
  // Whether a press on the face lasts: from its first button down to its last up.
  [[nodiscard]] bool Pressed() const { return pressedCell_ >= 0; }
  // Whether the desktop moves the window for the drag in progress: its release may come
  // late or never (a Wayland compositor keeps it from X programs).
  [[nodiscard]] bool DesktopMoves() const { return desktopMoves_; }

 private:
  // The pointer within the window, from where it is on the desktop and where the window
  // stands now: right however late the platform saw the event.
  [[nodiscard]] PixelPoint InWindowNow(PixelPoint onScreen) const;
  // A point of the window within cell `cell`, twips.
  struct InCell {
    double x;
    double y;
  };
  [[nodiscard]] InCell Within(int cell, PixelPoint inWindow) const;
  [[nodiscard]] bool Dragging() const;
  void EndPress();

  Platform& platform_;
  MainFrm& main_;
  int pressedCell_ = -1;
  // The buttons pressed during this press and not released yet.
  PointerButtons held_;
  // The desktop moves the window for this drag: the pointer's places go unused.
  bool desktopMoves_ = false;
};

}  // namespace tavorin
