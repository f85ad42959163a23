#include "clock_window/face_pointer.h"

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

PointerButtons Only(PointerButton button) {
  switch (button) {
    case PointerButton::Right:
      return PointerButtons{.right = true};
    case PointerButton::Middle:
      return PointerButtons{.middle = true};
    case PointerButton::Left:
      break;
  }
  return PointerButtons{.left = true};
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

bool Any(PointerButtons buttons) { return buttons.left || buttons.right || buttons.middle; }

std::int16_t Index(int cell) { return static_cast<std::int16_t>(cell); }

}  // namespace

FacePointer::FacePointer(Platform& platform, MainFrm& main) : platform_(platform), main_(main) {}

int FacePointer::CellAt(PixelPoint inWindow) const {
  for (int cell = 0; cell < kCellCount; ++cell) {
    const PixelRect bounds = platform_.CellBounds(cell);
    if (inWindow.x >= bounds.left && inWindow.x < bounds.right && inWindow.y >= bounds.top &&
        inWindow.y < bounds.bottom) {
      return cell;
    }
  }
  return -1;
}

FacePointer::InCell FacePointer::Within(int cell, PixelPoint onScreen) const {
  const PixelPoint window = platform_.WindowPosition();
  const PixelRect bounds = platform_.CellBounds(cell);
  return InCell{PixelsToTwips(onScreen.x - window.x - bounds.left),
                PixelsToTwips(onScreen.y - window.y - bounds.top)};
}

bool FacePointer::Dragging() const {
  return pressedCell_ == kMoveCell && held_.left && !held_.right && !held_.middle;
}

void FacePointer::Press(PointerButton button, PointerPlace at) {
  InCell within{};
  if (pressedCell_ < 0) {
    pressedCell_ = CellAt(at.inWindow);
    if (pressedCell_ < 0) {
      return;
    }
    platform_.HoldPointer(true);
    const PixelRect bounds = platform_.CellBounds(pressedCell_);
    within = InCell{PixelsToTwips(at.inWindow.x - bounds.left),
                    PixelsToTwips(at.inWindow.y - bounds.top)};
  } else {
    within = Within(pressedCell_, at.onScreen);
  }
  Slot(held_, button) = true;
  // The command may hide the window or end the program: nothing of the press runs after it.
  main_.Image2MouseDown(Index(pressedCell_), Bits(Only(button)), within.x, within.y);
}

void FacePointer::Move(PointerButtons held, PointerPlace at) {
  if (pressedCell_ >= 0 && !Any(held)) {
    EndPress();  // every button is up, and no release came here: it went elsewhere
  }
  const int cell = pressedCell_ >= 0 ? pressedCell_ : CellAt(at.inWindow);
  if (cell < 0) {
    return;
  }
  const InCell within = Within(cell, at.onScreen);
  main_.Image2MouseMove(Index(cell), Bits(held), within.x, within.y);
}

void FacePointer::Release(PointerButton button, PointerPlace at) {
  if (pressedCell_ < 0) {
    return;  // its press was not on the face
  }
  const int cell = pressedCell_;
  const InCell within = Within(cell, at.onScreen);
  if (button == PointerButton::Left && Dragging()) {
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
  platform_.HoldPointer(false);
}

}  // namespace tavorin
