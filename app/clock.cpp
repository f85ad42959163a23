#include "app/clock.h"

#include "core/help_layout.h"
#include "help_window/help_keyboard_text.h"
#include "help_window/help_picture_text.h"
#include "settings/problem_notice.h"

namespace tavorin {

Clock::Clock(Platform& platform)
    : platform_(platform), about_(platform), main_(platform, about_), pointer_(platform, main_) {}

void Clock::OnClockLoad() {
  queue_.Run([this] {
    // One clock per session: a second would overwrite the first one's settings.
    // The second start shows the running clock and ends before it writes anything.
    const ClaimOutcome claim = platform_.ClaimOnlyClock();
    if (claim.claim == OnlyClockClaim::HeldElsewhere) {
      // A running clock that takes no request leaves the user no clock: say so.
      const std::string unanswered = RevealMessage(platform_.RevealRunningClock(kRevealPatience));
      if (!unanswered.empty()) {
        PrintForUser(unanswered);
      }
      platform_.End();
      return;
    }
    main_.Load();
    // Better two clocks than none: this one runs, and says so beside its face.
    if (const std::string message = OnlyClockMessage(claim); !message.empty()) {
      TellUser(platform_, message, main_.FaceOnScreen());
    }
  });
}

void Clock::OnTimerTick(Timer timer) {
  queue_.Run([this, timer] {
    if (timer == Timer::FaceTick) {
      main_.Timer1Tick();
    } else {
      main_.Timer2Tick();
    }
  });
}

void Clock::OnTimeChanged() {
  queue_.Run([this] { main_.TimeChanged(); });
}

void Clock::OnClockCloseRequested() {
  queue_.Run([this] { main_.QueryClose(); });
}

void Clock::OnPointerPress(PointerButton button, PointerPlace at) {
  queue_.Run([this, button, at] { pointer_.Press(button, at); });
}

void Clock::OnPointerMove(PointerButtons held, PointerPlace at) {
  queue_.Run([this, held, at] { pointer_.Move(held, at); });
}

void Clock::OnPointerRelease(PointerButton button, PointerPlace at) {
  queue_.Run([this, button, at] { pointer_.Release(button, at); });
}

void Clock::OnHelpCheckClick() {
  queue_.Run([this] {
    main_.UserActed();
    about_.UserClickedCheck1(main_);
  });
}

void Clock::OnHelpCloseClick() {
  queue_.Run([this] { about_.Command1Click(); });
}

void Clock::OnHelpCloseBox() {
  queue_.Run([this] { about_.QueryClose(); });
}

void Clock::OnHelpKey(HelpKey key) {
  queue_.Run([this, key] { about_.PressKey(key, main_); });
}

void Clock::OnPointerLost() {
  queue_.Run([this] { pointer_.Lost(); });
}

void Clock::OnDisplayChanged() {
  queue_.Run([this] { main_.DisplayChanged(); });
}

void Clock::OnRevealRequested() {
  queue_.Run([this] {
    // A second start is the user's keyboard route to the clock: it shows, and takes the
    // focus on the hot spot that had it last.
    main_.Reveal();
    platform_.TakeKeyboardFocus();
    platform_.ShowKeyboardFocus(keyboard_.Take());
  });
}

void Clock::OnWindowPlaced() {
  queue_.Run([this] {
    // A press in progress saves where the window stands at its release; a move the
    // desktop makes is saved as it places the window, since its release may come late.
    if (!pointer_.Pressed() || pointer_.DesktopMoves()) {
      main_.WindowPlaced();
    }
  });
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

int Clock::FaceCellAt(PixelPoint inWindow) const { return main_.Face().CellAt(inWindow); }

void Clock::OnAccessibleAction(int cell) {
  queue_.Run([this, cell] { main_.PressHotSpot(cell); });
}

void Clock::OnFaceKey(FaceKey key) {
  queue_.Run([this, key] {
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
      case KeyOutcome::Kind::Nothing:
        break;
    }
  });
}

void Clock::OnKeyboardFocusLost() {
  queue_.Run([this] {
    if (keyboard_.FocusedCell()) {
      keyboard_.Lost();
      platform_.ShowKeyboardFocus(-1);
    }
  });
}

}  // namespace tavorin
