#include "app/clock.h"

#include "core/help_layout.h"
#include "help_window/help_keyboard_text.h"
#include "help_window/help_picture_text.h"

namespace tavorin {

Clock::Clock(Platform& platform)
    : platform_(platform), about_(platform), main_(platform, about_), pointer_(platform, main_) {}

void Clock::OnClockLoad() {
  // One clock per session: a second would overwrite the first one's settings.
  // The second start shows the running clock and ends before it writes anything.
  if (!platform_.ClaimOnlyClock()) {
    platform_.RevealRunningClock();
    platform_.End();
    return;
  }
  main_.Load();
}

void Clock::OnTimerTick(Timer timer) {
  if (timer == Timer::FaceTick) {
    main_.Timer1Tick();
  } else {
    main_.Timer2Tick();
  }
}

void Clock::OnTimeChanged() { main_.TimeChanged(); }

void Clock::OnClockCloseRequested() { main_.QueryClose(); }

void Clock::OnPointerPress(PointerButton button, PointerPlace at) { pointer_.Press(button, at); }

void Clock::OnPointerMove(PointerButtons held, PointerPlace at) { pointer_.Move(held, at); }

void Clock::OnPointerRelease(PointerButton button, PointerPlace at) {
  pointer_.Release(button, at);
}

void Clock::OnHelpCheckClick() {
  main_.UserActed();
  about_.Check1Click(main_);
}

void Clock::OnHelpCloseClick() { about_.Command1Click(); }

void Clock::OnHelpCloseBox() { about_.QueryClose(); }

void Clock::OnPointerLost() { pointer_.Lost(); }

void Clock::OnDisplayChanged() { main_.DisplayChanged(); }

void Clock::OnRevealRequested() {
  // A second start is the user's keyboard route to the clock: it shows, and takes the
  // focus on the hot spot that had it last.
  main_.Reveal();
  platform_.TakeKeyboardFocus();
  platform_.ShowKeyboardFocus(keyboard_.Take());
}

void Clock::OnWindowPlaced() {
  // A press in progress saves where the window stands at its release.
  if (!pointer_.Pressed()) {
    main_.WindowPlaced();
  }
}

AccessibleClockWindow Clock::DescribeClockWindow() const {
  AccessibleClockWindow window = main_.Describe();
  for (AccessibleButton& button : window.buttons) {
    button.focused = keyboard_.FocusedCell() == button.cell;
  }
  return window;
}

AccessibleHelpWindow Clock::DescribeHelpWindow() const {
  return {HelpPictureText(platform_.Words()), HelpKeyboardText(platform_.Words()), HelpBoxName(),
          std::string(kHelpCloseText)};
}

void Clock::OnAccessibleAction(int cell) { main_.PressHotSpot(cell); }

void Clock::OnFaceKey(FaceKey key) {
  const KeyOutcome outcome = keyboard_.Key(key);
  switch (outcome.kind) {
    case KeyOutcome::Kind::FocusMoved:
      platform_.ShowKeyboardFocus(outcome.cell);
      break;
    case KeyOutcome::Kind::Press:
      main_.PressHotSpot(outcome.cell);
      break;
    case KeyOutcome::Kind::GiveBack:
      platform_.ShowKeyboardFocus(-1);
      platform_.GiveKeyboardFocusBack();
      break;
    case KeyOutcome::Kind::None:
      break;
  }
}

void Clock::OnKeyboardFocusLost() {
  if (keyboard_.FocusedCell()) {
    keyboard_.Lost();
    platform_.ShowKeyboardFocus(-1);
  }
}

}  // namespace tavorin
