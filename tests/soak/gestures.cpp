#include "soak/gestures.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <sstream>

#include "core/face_layout.h"
#include "support/xvfb_display.h"

namespace tavorin::soak {

namespace {

constexpr size_t kRecentActions = 60;
// Hot spots get half the taps, so that a soak of a few thousand gestures makes
// hundreds of toggles and swaps; the caps are never tapped.
constexpr int kHotCells[] = {kRunAtLogonCell, kTopMostCell, kMoveCell, kSwapCell, kHelpCell};

std::string Text(ScreenPoint point) {
  return std::to_string(point.x) + "," + std::to_string(point.y);
}

}  // namespace

void Gestures::Note(const std::string& action) {
  std::ostringstream line;
  line << "#" << ++actions_ << " " << action;
  recent_.push_back(line.str());
  if (recent_.size() > kRecentActions) {
    recent_.pop_front();
  }
}

std::string Gestures::Recent() const {
  std::ostringstream out;
  for (const std::string& action : recent_) {
    out << "  " << action << "\n";
  }
  return out.str();
}

void Gestures::Move(ScreenPoint point) {
  pointer_.MoveTo(point);
  model_.Move(point);
  Note(std::string("move ").append(Text(point)).append(model_.Dragging() ? " dragging" : ""));
}

void Gestures::Press(unsigned button) {
  const int cell =
      model_.pressedCell() >= 0 ? model_.pressedCell() : model_.CellAt(model_.pointer());
  std::ostringstream action;
  action << "press " << button << " cell " << cell;
  Note(action.str());
  model_.Press(button);
  pointer_.Press(button);
}

void Gestures::Release(unsigned button) {
  pointer_.Release(button);
  model_.Release(button);
  Note(std::string("release ").append(std::to_string(button)));
}

ScreenPoint Gestures::AnywhereOnScreen() {
  return {Between(0, support::XvfbDisplay::kWidth - 1),
          Between(0, support::XvfbDisplay::kHeight - 1)};
}

ScreenPoint Gestures::OnCell(int cell) {
  const FaceCell& where = CellByIndex(cell);
  const ScreenPoint window = model_.clock().window;
  return {window.x + Between(where.left, where.left + where.width - 1),
          window.y + Between(0, kFaceHeight - 1)};
}

ScreenPoint Gestures::WindowTarget() {
  return {Between(0, kMaxWindowLeft), Between(0, kMaxWindowTop)};
}

void Gestures::RandomGesture() {
  const int kind = Between(0, 99);
  if (kind < 15) {
    Wander();
  } else if (kind < 35) {
    Drag(WindowTarget(), Between(1, 10));
  } else {
    RandomTap();
  }
}

void Gestures::Wander() {
  for (int moves = Between(2, 5); moves > 0; --moves) {
    Move(AnywhereOnScreen());
  }
}

int Gestures::RandomCell() {
  return Chance(0.5) ? kHotCells[Between(0, 4)] : Between(0, kDigitCellCount - 1);
}

void Gestures::RandomTap() {
  const int cell = RandomCell();
  for (int detours = Between(0, 2); detours > 0; --detours) {
    Move(AnywhereOnScreen());
  }
  Move(OnCell(cell));
  Press(RandomButton());
  Hold();
}

void Gestures::Tap(int cell, unsigned button) {
  Move(OnCell(cell));
  Press(button);
  Release(button);
}

void Gestures::Drag(ScreenPoint windowTarget, int steps) {
  Move(OnCell(kMoveCell));
  Press(1);
  DragMoves(windowTarget, steps);
  if (Chance(0.2)) {
    Hold();  // a chord in the middle of the drag, or more of it
  } else {
    Release(1);
  }
}

void Gestures::DragMoves(ScreenPoint windowTarget, int steps) {
  const ScreenPoint from = model_.clock().window;
  const ScreenPoint origin = model_.dragOrigin();
  for (int step = 1; step <= steps; ++step) {
    const ScreenPoint window{from.x + (windowTarget.x - from.x) * step / steps,
                             from.y + (windowTarget.y - from.y) * step / steps};
    Move({window.x + origin.x, window.y + origin.y});
  }
}

void Gestures::Hold() {
  // A few random steps while buttons are held, then every button up.
  for (int steps = Between(0, 5); steps > 0 && model_.AnyHeld(); --steps) {
    const int choice = Between(0, 2);
    if (choice == 0) {
      if (model_.Dragging()) {
        DragMoves(WindowTarget(), Between(1, 4));
      } else if (model_.pressedCell() != kMoveCell) {
        // Over other cells, whose presses now belong to the held one, or off
        // the window: the clock keeps the pointer until the last release.
        Move(Chance(0.5) ? OnCell(RandomCell()) : AnywhereOnScreen());
      }
    } else if (choice == 1 && model_.pressedCell() != kHelpCell) {
      // The help window takes the foreground at a press on the help cell; a
      // chord there would hang on what the window system does with the capture.
      const unsigned button = RandomButton();
      if (!model_.Holds(button)) {
        Press(button);
      }
    } else {
      const unsigned button = RandomButton();
      if (model_.Holds(button)) {
        Release(button);
      }
    }
  }
  std::array<unsigned, std::size(kButtons)> order{};
  std::copy(std::begin(kButtons), std::end(kButtons), order.begin());
  std::shuffle(order.begin(), order.end(), random_);
  for (const unsigned button : order) {
    if (model_.Holds(button)) {
      Release(button);
    }
  }
}

}  // namespace tavorin::soak
