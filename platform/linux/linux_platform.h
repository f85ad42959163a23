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

class ClockWindow;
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
  void SetCellGlyph(int cell, int digit) override;
  void SetCellTooltip(int cell, std::string_view text) override;
  [[nodiscard]] PixelPoint WindowPosition() const override;
  void MoveWindowTo(PixelPoint topLeft) override;
  void ShowClockWindow() override;
  void HideClockWindow() override;
  void SetTopMostBand(bool topMost) override;
  [[nodiscard]] PixelRect CellBounds(int cell) const override;
  // X holds the pointer for the window by itself while a button is down (the implicit
  // grab), and gives it back with the last button up.
  void HoldPointer(bool /*hold*/) override {}
  [[nodiscard]] std::vector<Monitor> Monitors() const override;
  void ShowProblem(std::string_view message) override;

 private:
  void WatchScreens();
  void WatchScreen(QScreen* screen);

  std::unique_ptr<ClockWindow> clock_;
  std::unique_ptr<ProblemMessage> problem_;
};

}  // namespace tavorin::qt_linux
