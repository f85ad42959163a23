#include "clock_window/face_pointer.h"

#include "clock_window/face_model.h"
#include "clock_window/main_frm.h"
#include "clock_window/twips.h"
#include "core/face_layout.h"

namespace tavorin {

namespace {

std::int16_t Bits(PointerButtons buttons) {
  std::int16_t bits = 0;
  if (buttons.left) bits |= kLeftButton;
  if (buttons.right) bits |= kRightButton;
  if (buttons.middle) bits |= kMiddleButton;
  return bits;
}

bool& Slot(PointerButtons& buttons, PointerButton button) {
  switch (button) {
    case PointerButton::Right:
      return buttons.right;
    case PointerButton::Middle:
      return buttons.middle;
    case PointerButton::Left:
      break;
  }
  return buttons.left;
}

PointerButtons Only(PointerButton button) {
  PointerButtons only;
  Slot(only, button) = true;
  return only;
}

bool Any(PointerButtons buttons) { return buttons.left || buttons.right || buttons.middle; }

std::int16_t Index(int cell) { return static_cast<std::int16_t>(cell); }

}  // namespace

FacePointer::FacePointer(Platform& platform, MainFrm& main) : platform_(platform), main_(main) {}

PixelPoint FacePointer::InWindowNow(PixelPoint onScreen) const {
  const PixelPoint window = platform_.WindowPosition();
  return PixelPoint{onScreen.x - window.x, onScreen.y - window.y};
}

FacePointer::InCell FacePointer::Within(int cell, PixelPoint inWindow) const {
  const PixelRect bounds = main_.Face().CellBounds(cell);
  return InCell{PixelsToTwips(inWindow.x - bounds.left), PixelsToTwips(inWindow.y - bounds.top)};
}

bool FacePointer::Dragging() const {
  return pressedCell_ == kMoveCell && held_.left && !held_.right && !held_.middle;
}

void FacePointer::Press(PointerButton button, PointerPlace at) {
  // A fresh press is placed where the desktop saw it; one while another is held belongs
  // to the held cell, wherever the window has moved since.
  PixelPoint inWindow = at.inWindow;
  if (pressedCell_ < 0) {
    pressedCell_ = main_.Face().CellAt(at.inWindow);
    if (pressedCell_ < 0) {
      return;
    }
    platform_.HoldPointer(true);
  } else {
    inWindow = InWindowNow(at.onScreen);
  }
  const InCell within = Within(pressedCell_, inWindow);
  Slot(held_, button) = true;
  if (Dragging()) {
    // Mid-move, only the desktop knows where the window shows under its pointer (a
    // Wayland compositor running X programs reports places mixed from before and
    // after a move): where it offers to move the window, it does, as by a title bar.
    desktopMoves_ = platform_.MoveWindowWithPointer();
  }
  // The command may hide the window or end the program: nothing of the press runs after it.
  main_.Image2MouseDown(Index(pressedCell_), Bits(Only(button)), within.x, within.y);
}

void FacePointer::Move(PointerButtons held, PointerPlace at) {
  if (pressedCell_ >= 0 && !Any(held)) {
    const bool desktopMoved = desktopMoves_;
    EndPress();  // every button is up, and no release came here: it went elsewhere
    if (desktopMoved) {
      // The desktop's move ended with the release it took: the store follows the window.
      main_.Image2MouseUp(Index(kMoveCell), kLeftButton, 0, 0);
    }
  }
  const int cell = pressedCell_ >= 0 ? pressedCell_ : main_.Face().CellAt(at.inWindow);
  if (cell < 0 || desktopMoves_) {
    return;
  }
  const InCell within = Within(cell, InWindowNow(at.onScreen));
  main_.Image2MouseMove(Index(cell), Bits(held), within.x, within.y);
}

void FacePointer::Release(PointerButton button, PointerPlace at) {
  if (pressedCell_ < 0) {
    return;  // its press was not on the face
  }
  const int cell = pressedCell_;
  const InCell within = Within(cell, InWindowNow(at.onScreen));
  if (button == PointerButton::Left && Dragging() && !desktopMoves_) {
    // The drag ends where the button came up, even if the last move never arrived.
    main_.Image2MouseMove(Index(cell), kLeftButton, within.x, within.y);
  }
  Slot(held_, button) = false;
  if (!Any(held_)) {
    EndPress();
  }
  main_.Image2MouseUp(Index(cell), Bits(Only(button)), within.x, within.y);
}

void FacePointer::Lost() {
  if (pressedCell_ < 0) {
    return;
  }
  if (Dragging()) {
    platform_.HoldPointer(true);
    return;
  }
  EndPress();
}

void FacePointer::EndPress() {
  pressedCell_ = -1;
  held_ = PointerButtons{};
  desktopMoves_ = false;
  platform_.HoldPointer(false);
}

}  // namespace tavorin
