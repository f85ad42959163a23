#include "app/clock.h"

#include <cstdint>

#include "clock_window/pointer.h"
#include "clock_window/twips.h"

namespace tavorin {

namespace {

std::int16_t ButtonBits(PointerButtons buttons) {
  std::int16_t bits = 0;
  if (buttons.left) bits |= kLeftButton;
  if (buttons.right) bits |= kRightButton;
  if (buttons.middle) bits |= kMiddleButton;
  return bits;
}

std::int16_t CellIndex(int cell) { return static_cast<std::int16_t>(cell); }

float Twips(int pixels) { return PixelsToTwips(pixels); }

}  // namespace

Clock::Clock(Platform& platform) : platform_(platform), about_(platform), main_(platform, about_) {}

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
  if (timer == Timer::Timer1) {
    main_.Timer1Tick();
  } else {
    main_.Timer2Tick();
  }
}

void Clock::OnTimeChanged() { main_.TimeChanged(); }

void Clock::OnClockCloseRequested() { main_.QueryClose(); }

void Clock::OnPointerPress(int cell, PointerButtons changed, PixelPoint inCell) {
  if (changed.left) {
    dragging_ = cell == kMoveCell;
  }
  main_.Image2MouseDown(CellIndex(cell), ButtonBits(changed), Twips(inCell.x), Twips(inCell.y));
}

void Clock::OnPointerMove(int cell, PointerButtons held, PixelPoint inCell) {
  main_.Image2MouseMove(CellIndex(cell), ButtonBits(held), Twips(inCell.x), Twips(inCell.y));
}

void Clock::OnPointerRelease(int cell, PointerButtons changed, PixelPoint inCell) {
  if (changed.left) {
    dragging_ = false;
  }
  main_.Image2MouseUp(CellIndex(cell), ButtonBits(changed), Twips(inCell.x), Twips(inCell.y));
}

void Clock::OnHelpCheckClick() {
  main_.UserActed();
  about_.Check1Click(main_);
}

void Clock::OnHelpCloseClick() { about_.Command1Click(); }

void Clock::OnHelpCloseBox() { about_.QueryClose(); }

bool Clock::OnPointerCaptureLost(int cell) {
  // Any other press ends here: left standing, it would take every later press.
  dragging_ = dragging_ && cell == kMoveCell;
  return dragging_;
}

void Clock::OnDisplayChanged() { main_.DisplayChanged(); }

void Clock::OnRevealRequested() { main_.Reveal(); }

}  // namespace tavorin
