// The program assembled: the clock window and the help window wired to each other
// and to a platform, taking the platform's events. Every entry point (the program,
// each test fixture) builds this one object and hands it to its platform.
#pragma once

#include "app/event_queue.h"
#include "clock_window/face_keyboard.h"
#include "clock_window/face_pointer.h"
#include "clock_window/main_frm.h"
#include "help_window/about_frm.h"
#include "platform/platform.h"

namespace tavorin {

class Clock final : public PlatformEvents {
 public:
  explicit Clock(Platform& platform);

  [[nodiscard]] MainFrm& Main() { return main_; }
  [[nodiscard]] AboutFrm& About() { return about_; }

  // --- PlatformEvents: pixels, buttons and booleans in; the windows' own terms
  // (cells, twips, button bits) out. Every report goes through one queue (queue_).
  void OnClockLoad() override;
  void OnTimerTick(Timer timer) override;
  void OnTimeChanged() override;
  void OnClockCloseRequested() override;
  void OnPointerPress(PointerButton button, PointerPlace at) override;
  void OnPointerMove(PointerButtons held, PointerPlace at) override;
  void OnPointerRelease(PointerButton button, PointerPlace at) override;
  void OnHelpCheckClick() override;
  void OnHelpCloseClick() override;
  void OnHelpCloseBox() override;
  void OnHelpKey(HelpKey key) override;
  void OnPointerLost() override;
  void OnDisplayChanged() override;
  void OnRevealRequested() override;
  void OnWindowPlaced() override;
  [[nodiscard]] AccessibleClockWindow DescribeClockWindow() const override;
  [[nodiscard]] AccessibleHelpWindow DescribeHelpWindow() const override;
  [[nodiscard]] int FaceCellAt(PixelPoint inWindow) const override;
  void OnAccessibleAction(int cell) override;
  void OnFaceKey(FaceKey key) override;
  void OnKeyboardFocusLost() override;

 private:
  Platform& platform_;
  AboutFrm about_;
  MainFrm main_;
  FacePointer pointer_;
  EventQueue queue_;
  FaceKeyboard keyboard_;
};

}  // namespace tavorin
