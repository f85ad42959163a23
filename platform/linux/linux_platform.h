// The desktop platform on Linux, with Qt Widgets on X11 (XWayland on a Wayland
// session without the layer shell): the clock window and its problem note, over
// what every Linux window system shares (session_platform.h).
#pragma once

#include <memory>
#include <vector>

#include "platform/linux/session_platform.h"
#include "platform/platform.h"

class QScreen;

namespace tavorin::qt_linux {

class FaceWindow;
class ProblemMessage;

class LinuxPlatform final : public SessionPlatform {
 public:
  // Needs the QApplication to exist.
  LinuxPlatform();
  ~LinuxPlatform() override;

  // Creates the clock window (hidden), loads it and runs the event loop until the
  // process ends.
  int Run(PlatformEvents& events);

  void MakeSeeThrough() override;
  void UpdateFaceCells(const std::vector<FaceCellView>& changed) override;
  [[nodiscard]] int DisplayScale() const override { return Images().Scale().percent(); }
  [[nodiscard]] PixelPoint WindowPosition() const override;
  void MoveWindowTo(PixelPoint topLeft) override;
  void ShowClockWindow() override;
  void HideClockWindow() override;
  void SetTopMostBand(bool topMost) override;
  // X holds the pointer for the window by itself while a button is down (the implicit
  // grab), and gives it back with the last button up.
  void HoldPointer(bool /*hold*/) override {}
  [[nodiscard]] bool MoveWindowWithPointer() override;
  [[nodiscard]] std::vector<Monitor> Monitors() const override;
  void TakeKeyboardFocus() override;
  void GiveKeyboardFocusBack() override;
  void ShowKeyboardFocus(int cell) override;
  void Announce(const AccessibleNews& news) override;
  void ShowProblem(std::string_view message, ProblemNotePlace place) override;

 private:
  void WatchScreens();
  void WatchScreen(QScreen* screen);

  std::unique_ptr<FaceWindow> clock_;
  std::unique_ptr<ProblemMessage> problem_;
};

}  // namespace tavorin::qt_linux
