// The program assembled: the clock window and the help window wired to each other
// and to a platform, taking the platform's events. Every entry point (the program,
// each test fixture) builds this one object and hands it to its platform.
#pragma once

#include "clock_window/main_frm.h"
#include "help_window/about_frm.h"
#include "platform/platform.h"

namespace tavorin {

class Clock final : public PlatformEvents {
 public:
  explicit Clock(Platform& platform);

  [[nodiscard]] MainFrm& Main() { return main_; }
  [[nodiscard]] AboutFrm& About() { return about_; }

  // --- PlatformEvents: pixels, button sets and booleans in; the windows'
  // own terms (twips, button bits) out.
  void OnClockLoad() override;
  void OnTimerTick(Timer timer) override;
  void OnTimeChanged() override;
  void OnClockCloseRequested() override;
  void OnPointerPress(int cell, PointerButtons changed, PixelPoint inCell) override;
  void OnPointerMove(int cell, PointerButtons held, PixelPoint inCell) override;
  void OnPointerRelease(int cell, PointerButtons changed, PixelPoint inCell) override;
  void OnHelpCheckClick() override;
  void OnHelpCloseClick() override;
  void OnHelpCloseBox() override;
  bool OnPointerCaptureLost(int cell) override;
  void OnDisplayChanged() override;
  void OnRevealRequested() override;

 private:
  Platform& platform_;
  AboutFrm about_;
  MainFrm main_;
  // A left press on the Move cell until its release: the one press that outlives a
  // lost pointer capture.
  bool dragging_ = false;
};

}  // namespace tavorin
