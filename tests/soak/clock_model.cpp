/*
 * Predicts the clock's window place, toggles and stored settings from the pointer events it is
 * told of. Move, Press and Release must be called in the order the events are sent, since each
 * builds on the pointer, held buttons and captured cell left by earlier calls. Store and RunValue
 * turn the resulting state into registry texts.
 */
#include "soak/clock_model.h"

#include <stdexcept>

#include "clock_window/twips.h"
#include "core/face_layout.h"

namespace tavorin::soak {

RegistryValues ExpectedClock::Store() const {
  const auto flag = [](bool value) { return std::string(value ? "True" : "False"); };
  const ScreenPoint stored = keptPlace.value_or(window);
  // The store holds twips, 15 to the pixel: a window 100 pixels from the left is stored as "1500".
  return {{"Left", std::to_string(stored.x * kTwipsPerPixel)},
          {"Top", std::to_string(stored.y * kTwipsPerPixel)},
          {"AmerEuro", flag(amerEuro)},
          {"TopMost", flag(topMost)},
          {"Startup", flag(startup)},
          {"ShowAbout", std::to_string(showAbout)}};
}

std::optional<std::string> ExpectedClock::RunValue(const std::string& quotedExe) const {
  if (startup) {
    return quotedExe;
  }
  return std::nullopt;
}

int ClockModel::CellAt(ScreenPoint point) const {
  // The test's own reading of the face at 100 %, independent of the clock's.
  const int x = point.x - clock_.window.x;
  const int y = point.y - clock_.window.y;
  if (y < 0 || y >= kFaceHeight) {
    return -1;
  }
  for (const FaceCell& cell : kFaceCells) {
    if (x >= cell.left && x < cell.left + cell.width) {
      return cell.index;
    }
  }
  return -1;
}

void ClockModel::Move(ScreenPoint point) {
  pointer_ = point;
  ++counts_.moves;
  if (Dragging()) {
    clock_.window = {point.x - origin_.x, point.y - origin_.y};
    ++counts_.dragMoves;
  }
}

void ClockModel::Press(unsigned button) {
  const int cell = pressedCell_ >= 0 ? pressedCell_ : CellAt(pointer_);
  if (cell < 0 || cell == kHideCell || cell == kExitCell || Holds(button)) {
    // The soak never does this: the clock would hide or end, or X would drop it.
    throw std::logic_error("soak gesture pressed off the face, on a cap or twice");
  }
  if (pressedCell_ < 0) {
    pressedCell_ = cell;
  }
  // Button 1 alone makes this 2; adding button 3 makes it 10, which no longer matches the value
  // Dragging tests for, so a chord pauses the drag.
  held_ |= 1U << button;
  ++counts_.presses;
  clock_.keptPlace.reset();  // the user has acted: saves follow the clock from now on
  switch (cell) {
    case kRunAtLogonCell:
      clock_.startup = !clock_.startup;
      ++counts_.runAtLogon;
      break;
    case kTopMostCell:
      clock_.topMost = !clock_.topMost;
      ++counts_.topMost;
      break;
    case kMoveCell:
      // Taken again at each press, chords included. With the window at 100,50 and the pointer at
      // 310,60 it becomes 210,10; a drag to 330,65 then puts the window at 120,55.
      origin_ = {pointer_.x - clock_.window.x, pointer_.y - clock_.window.y};
      break;
    case kSwapCell:
      clock_.amerEuro = !clock_.amerEuro;
      ++counts_.swaps;
      break;
    case kHelpCell:
      clock_.helpShown = true;
      ++counts_.help;
      break;
    default:
      break;
  }
}

void ClockModel::Release(unsigned button) {
  held_ &= ~(1U << button);
  ++counts_.releases;
  if (held_ == 0) {
    pressedCell_ = -1;
  }
}

}  // namespace tavorin::soak
