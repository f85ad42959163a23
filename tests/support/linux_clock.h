// The clock program under test as the Linux build: its own X display
// with a window manager (keep-above and focus need one, as on a desktop), its
// own settings and autostart folders, and the X server's view of its windows.
// Torn down in reverse order: the clock, the window manager, the display, the files.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/help_layout.h"
#include "support/accessibility_bus.h"
#include "support/child_process.h"
#include "support/clock_program.h"
#include "support/face_reader.h"
#include "support/private_bus.h"
#include "support/temp_dir.h"
#include "support/wayland_session.h"
#include "support/x_display.h"  // after the face layout, whose names Xlib's macros would take
#include "support/xvfb_display.h"

namespace tavorin::support {

struct LinuxPaths {
  std::filesystem::path exe;        // the Linux clock
  std::filesystem::path assets;     // the face pictures
  std::filesystem::path artifacts;  // where failing runs leave their evidence
};

// The desktop the clock runs on.
struct LinuxDesktop {
  // The window manager by name, as its Debian package calls it: openbox, xfwm4 (and
  // xfwm4-compositing, with its own compositor on), icewm, fluxbox, metacity; or a
  // desktop's own: kwin-x11, mutter-x11, gnome-shell-x11, and their Wayland sessions
  // kwin-wayland, mutter-wayland, gnome-shell-wayland (nested in the test's Xvfb, the
  // clock through their XWayland). Empty: none, and the hints stay as the clock set them.
  std::string windowManager = "openbox";
  // A compositing manager that draws shadows: picom (--shadow) or xcompmgr (-c); empty:
  // none.
  std::string compositor;
};

// How gtest names a desktop in a failure: by its programs, not its bytes.
inline void PrintTo(const LinuxDesktop& desktop, std::ostream* out) {
  *out << (desktop.windowManager.empty() ? "no window manager" : desktop.windowManager);
  if (!desktop.compositor.empty()) {
    *out << " with " << desktop.compositor;
  }
}

class RestingHand;

class LinuxClock : public ClockProgram {
 public:
  // `name` names the evidence folder; one per test.
  LinuxClock(const std::string& name, const LinuxPaths& paths,
             const ScreenLayout& layout = OneMonitor(), const LinuxDesktop& desktop = {});
  ~LinuxClock() override;

  [[nodiscard]] std::string Name() const override { return "linux"; }
  [[nodiscard]] std::string WhyNot(Ability ability) const override;
  void SetDisplayScale(int dotsPerInch) override;
  void StoreSettings(const StoredSettings& settings) override;
  // A variable given an empty value is left out of the clock's environment.
  void StartClock(const std::map<std::string, std::string>& environment = {}) override;
  std::optional<int> StartAnotherClock(std::chrono::milliseconds timeout) override;
  ClockWindow FindClockWindow() override { return WindowNamed("Form1"); }
  ClockWindow FindHelpWindow() override { return WindowNamed(std::string(kHelpTitle)); }
  bool HelpWindowFirstPlaced() override { return HelpFrameCentred(); }
  // The help window's frame, title bar and borders included, when it shows.
  std::optional<Rect> HelpFrame();
  // Whether that frame stands in the middle of the screen.
  bool HelpFrameCentred();
  void CloseHelpWindowByItsCloseBox() override;
  bool TooltipShown() override;
  // Read on the accessibility bus, as a screen reader reads them: each cell hovered in
  // turn, its tooltip's text taken while it shows.
  std::map<int, std::string> Tooltips() override;
  std::optional<std::string> TooltipOf(int cell) override;
  std::optional<std::string> LogonCommand() override;
  void SimulateLogon() override;
  void MakeOwnLogonEntry() override;
  std::string LogonEntryText() override;
  void TurnOffInDesktopStartupSettings() override;
  bool RefuseSettingsWrites() override;
  bool TurnedOffInDesktopStartupSettings() override;
  [[nodiscard]] std::string OwnCommand() const override;
  [[nodiscard]] ScreenPoint StoreOrigin(const ScreenLayout& /*layout*/) const override {
    return {0, 0};
  }
  std::optional<StoredSettings> ReadStoredSettings() override;
  XDisplay& x() override { return *x_; }
  // In a Wayland session, a hand that rests until the compositor has passed the pointer
  // on (see RestingHand); elsewhere the X server's own.
  Hand& hand() override;
  [[nodiscard]] std::vector<XMonitor> Monitors() const override { return display_.Monitors(); }
  const FaceReader& faces() override { return faces_; }

  // For the platform's own tests: the test's connection to the clock's display, where
  // the X server's facts about its windows are read, and the settings file. In a
  // Wayland session that is the session's XWayland; screenshots and input go to the
  // Xvfb the session is nested in (x()).
  [[nodiscard]] Display* view() const { return view_; }
  // The accessibility bus the clock is on, where the test is the assistive client.
  AccessibilityBus& accessibility() { return *accessibility_; }
  // The X display the clock connects to, for the desktop's other programs (":N").
  [[nodiscard]] const std::string& ClientDisplay() const { return clientDisplay_; }
  [[nodiscard]] std::filesystem::path SettingsFile() const {
    return ConfigHome() / "tavorin" / "tavorin.conf";
  }
  [[nodiscard]] std::filesystem::path ConfigHome() const { return work_.path() / "config"; }
  [[nodiscard]] std::filesystem::path AutostartEntry() const {
    return ConfigHome() / "autostart" / "tavorin.desktop";
  }
  // What the clock wrote on its standard error and output.
  [[nodiscard]] std::string ClockLog() const;
  void Finish(bool failed) override;

 private:
  [[nodiscard]] Command ClockCommand(const std::string& log,
                                     const std::map<std::string, std::string>& extra) const;
  ClockWindow WindowNamed(const std::string& title);
  // Starts the desktop's programs and waits until each has taken up its role: the
  // harness's one desktop starter.
  void StartWindowManager(const std::string& name);
  void StartX11WindowManager(const std::string& name);
  void StartWaylandSession(const std::string& name);
  // Opens view_ on the display the clock is to use.
  void OpenView();
  // Where the desktop's programs run: a home and a runtime folder of their own.
  DesktopPlace Place();
  // GNOME Shell starts in its Overview, as after signing in; Escape leaves it.
  void LeaveOverview();
  bool OverviewActive();
  void StartCompositor(const std::string& name);
  // Program `name` of `commands` as `role`, once `running` says it has taken it up.
  std::unique_ptr<ChildProcess> StartDesktopProgram(
      const std::string& role, const std::string& name,
      const std::map<std::string, std::vector<std::string>>& commands, bool (*running)(Display*));
  // Takes the pointer off the face and waits until no tip shows.
  void MoveOffTheFace();
  // The tip of `cell` of the face at `face`, hovered from off the face.
  std::optional<std::string> HoveredTip(ScreenPoint face, int cell);
  // The session's own folder of programs, first in the clock's PATH.
  [[nodiscard]] std::filesystem::path ProgramsFolder() const { return work_.path() / "bin"; }

  LinuxPaths paths_;
  FaceReader faces_;
  TempDir work_;
  XvfbDisplay display_;
  std::unique_ptr<XDisplay> x_;
  // The display the clock connects to, and what it needs beside DISPLAY there.
  std::string clientDisplay_;
  std::map<std::string, std::string> clientEnvironment_;
  std::unique_ptr<PrivateBus> systemBus_;
  std::unique_ptr<WaylandSession> wayland_;
  std::unique_ptr<RestingHand> restingHand_;
  Display* view_ = nullptr;  // the test's own connection for window properties
  std::unique_ptr<ChildProcess> windowManager_;
  std::unique_ptr<ChildProcess> compositor_;
  std::unique_ptr<AccessibilityBus> accessibility_;
};

// The arguments of a desktop entry's Exec value, as a session manager splits it.
std::vector<std::string> ExecArguments(const std::string& exec);

// The "[Group]" / "Key=Value" lines of `text` in `group`; the test's own reader,
// independent of the program's.
std::map<std::string, std::string> KeyFileGroup(const std::string& text, const std::string& group);

}  // namespace tavorin::support
