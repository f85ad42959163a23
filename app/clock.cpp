#include "app/clock.h"

#include "core/help_layout.h"
#include "help_window/help_picture_text.h"

namespace tavorin {

Clock::Clock(Platform& platform)
    : platform_(platform), about_(platform), main_(platform, about_), pointer_(platform, main_) {}

void Clock::OnClockLoad() {
  queue_.Run([this] {
    // One clock per session: a second would overwrite the first one's settings.
    // The second start shows the running clock and ends before it writes anything.
    if (!platform_.ClaimOnlyClock()) {
      platform_.RevealRunningClock();
      platform_.End();
      return;
    }
    main_.Load();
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
    about_.Check1Click(main_);
  });
}

void Clock::OnHelpCloseClick() {
  queue_.Run([this] { about_.Command1Click(); });
}

void Clock::OnHelpCloseBox() {
  queue_.Run([this] { about_.QueryClose(); });
}

void Clock::OnPointerLost() {
  queue_.Run([this] { pointer_.Lost(); });
}

void Clock::OnDisplayChanged() {
  queue_.Run([this] { main_.DisplayChanged(); });
}

void Clock::OnRevealRequested() {
  queue_.Run([this] { main_.Reveal(); });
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

AccessibleClockWindow Clock::DescribeClockWindow() const { return main_.Describe(); }

AccessibleHelpWindow Clock::DescribeHelpWindow() const {
  return {HelpPictureText(platform_.Words()), HelpBoxName(), std::string(kHelpCloseText)};
}

int Clock::FaceCellAt(PixelPoint inWindow) const { return main_.Face().CellAt(inWindow); }

void Clock::OnAccessibleAction(int cell) {
  queue_.Run([this, cell] { main_.PressHotSpot(cell); });
}

}  // namespace tavorin
