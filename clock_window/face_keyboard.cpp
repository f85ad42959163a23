#include "clock_window/face_keyboard.h"

#include "core/hot_spots.h"

namespace tavorin {

int FaceKeyboard::Take() {
  focused_ = last_;
  return kHotSpots[last_].cell;
}

std::optional<int> FaceKeyboard::FocusedCell() const {
  if (!focused_) {
    return std::nullopt;
  }
  return kHotSpots[*focused_].cell;
}

KeyOutcome FaceKeyboard::MoveTo(std::size_t spot) {
  focused_ = spot;
  last_ = spot;
  return {KeyOutcome::Kind::FocusMoved, kHotSpots[spot].cell};
}

KeyOutcome FaceKeyboard::Key(FaceKey key) {
  if (!focused_) {
    return {};
  }
  const std::size_t count = kHotSpots.size();
  const std::size_t at = *focused_;
  switch (key) {
    // Left to right as the face reads, and round again at either end.
    case FaceKey::Tab:
    case FaceKey::Right:
    case FaceKey::Down:
      return MoveTo((at + 1) % count);
    case FaceKey::ShiftTab:
    case FaceKey::Left:
    case FaceKey::Up:
      return MoveTo((at + count - 1) % count);
    case FaceKey::Home:
      return MoveTo(0);
    case FaceKey::End:
      return MoveTo(count - 1);
    case FaceKey::Space:
    case FaceKey::Enter:
      // Move's press only starts a drag: from the keyboard it does nothing.
      if (!kHotSpots[at].pressable) {
        return {};
      }
      return {KeyOutcome::Kind::Press, kHotSpots[at].cell};
    case FaceKey::Escape:
      focused_.reset();
      return {KeyOutcome::Kind::GiveBack, -1};
  }
  return {};
}

}  // namespace tavorin
