// The desktop platform on Linux, with Qt Widgets on X11 (XWayland on a Wayland
// session): the two windows, the timers, the clock, the settings file and the
// autostart entry. No Qt type crosses into the clock's own code.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/linux/pictures.h"
#include "platform/platform.h"
#include "platform/posix/clock_jump_watch.h"
#include "platform/posix/interval_timer.h"
#include "platform/posix/only_clock.h"
#include "platform/posix/settings_file.h"
#include "platform/posix/time_zone_watch.h"

class QScreen;
class QSocketNotifier;

namespace tavorin::qt_linux {

class FaceWindow;
class HelpWindow;
class ProblemMessage;
class ScreenReaderWatch;

class LinuxPlatform final : public Platform {
 public:
  // Needs the QApplication to exist.
  LinuxPlatform();
  ~LinuxPlatform() override;

  // Creates the clock window (hidden), loads it and runs the event loop until the
  // process ends.
  int Run(PlatformEvents& events);

  void MakeSeeThrough() override;
  void UpdateFaceCells(const std::vector<FaceCellView>& changed) override;
  [[nodiscard]] int DisplayScale() const override { return images_.Scale().percent(); }
  void SetTimerInterval(Timer timer, std::uint32_t milliseconds) override;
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
  [[noreturn]] void End() override;
  void TakeKeyboardFocus() override;
  void GiveKeyboardFocusBack() override;
  void ShowKeyboardFocus(int cell) override;
  void Announce(const AccessibleNews& news) override;
  void ShowHelpWindow(const HelpWindowView& view) override;
  void HideHelpWindow() override;
  [[nodiscard]] LocalTime Now() const override;
  [[nodiscard]] std::string ExecutablePath() const override;
  [[nodiscard]] std::optional<std::string> ReadSetting(std::string_view key) const override;
  void WriteSetting(std::string_view key, std::string_view value) override;
  LogonStart SetStartAtLogon(bool on, std::string_view program) override;
  [[nodiscard]] LogonStart StartAtLogon(std::string_view program) const override;
  [[nodiscard]] DesktopWords Words() const override;
  [[nodiscard]] ClaimOutcome ClaimOnlyClock() override;
  [[nodiscard]] RevealOutcome RevealRunningClock(std::chrono::milliseconds patience) override;
  [[nodiscard]] StoreProblem CommitSettings() override;
  [[nodiscard]] StoreProblem LogonProblem() const override { return logonProblem_; }
  void ShowProblem(std::string_view message, ProblemNotePlace place) override;

 private:
  void WatchTime();
  void WatchScreens();
  void WatchScreen(QScreen* screen);
  [[nodiscard]] std::chrono::nanoseconds SinceLastReadMillisecond() const;

  PlatformEvents* events_ = nullptr;
  // Read as the clock starts: the path it was started by, which a package upgrade
  // that replaces the file leaves standing.
  std::string program_;
  std::unique_ptr<ScreenReaderWatch> screenReader_;
  Pictures images_;
  posix::SettingsFile settings_;
  StoreProblem logonProblem_;
  QObject context_;  // receiver of the lambdas below: they end with the platform
  // The face's tick: a timerfd, to the microsecond.
  posix::IntervalTimer tick_;
  // The wall-clock millisecond the clock's code last read: it counts the tick's
  // delay from there.
  mutable timespec lastReadMillisecond_{};
  std::unique_ptr<QSocketNotifier> tickNotifier_;
  QTimer timedHide_;
  posix::ClockJumpWatch clockJumps_;
  std::unique_ptr<QSocketNotifier> clockJumpNotifier_;
  posix::TimeZoneWatch zoneChanges_;
  std::unique_ptr<QSocketNotifier> zoneNotifier_;
  posix::OnlyClock onlyClock_;
  std::unique_ptr<QSocketNotifier> knockNotifier_;
  std::unique_ptr<FaceWindow> clock_;
  std::unique_ptr<HelpWindow> help_;
  std::unique_ptr<ProblemMessage> problem_;
  int exitCode_ = 0;  // what End() ends the process with
};

}  // namespace tavorin::qt_linux
