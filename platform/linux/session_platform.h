// What the Linux clock does the same on every window system it draws on (X11, or the
// Wayland layer shell): the timers, the clock, the settings file, the autostart entry,
// the one-clock claim, the help window and the watch for a screen reader. Each window
// system's platform derives from it and adds the clock window. No Qt type crosses into
// the clock's own code.
#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <ctime>
#include <memory>
#include <optional>
#include <string>

#include "platform/linux/pictures.h"
#include "platform/platform.h"
#include "platform/posix/clock_jump_watch.h"
#include "platform/posix/interval_timer.h"
#include "platform/posix/only_clock.h"
#include "platform/posix/settings_file.h"
#include "platform/posix/time_zone_watch.h"

class QSocketNotifier;

namespace tavorin::qt_linux {

class HelpWindow;
class ScreenReaderWatch;

class SessionPlatform : public Platform {
 public:
  // Needs the QApplication to exist. `session` names the user session for the one-clock
  // claim; the pictures are drawn at `scale`.
  SessionPlatform(const std::string& session, pictures::Scale scale);
  ~SessionPlatform() override;

  void SetTimerInterval(Timer timer, std::uint32_t milliseconds) override;
  [[noreturn]] void End() override;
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

 protected:
  // Starts the timers, the watchers of the time and of a screen reader, reporting to
  // `events`.
  void StartServices(PlatformEvents& events);
  [[nodiscard]] PlatformEvents& Events() const { return *events_; }
  [[nodiscard]] const Pictures& Images() const { return images_; }
  // The receiver of the platforms' lambdas: they end with the platform.
  QObject& Context() { return context_; }

 private:
  void WatchTime();
  [[nodiscard]] std::chrono::nanoseconds SinceLastReadMillisecond() const;

  PlatformEvents* events_ = nullptr;
  // Read as the clock starts: the path it was started by, which a package upgrade
  // that replaces the file leaves standing.
  std::string program_;
  std::unique_ptr<ScreenReaderWatch> screenReader_;
  Pictures images_;
  posix::SettingsFile settings_;
  StoreProblem logonProblem_;
  QObject context_;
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
  std::unique_ptr<HelpWindow> help_;
  int exitCode_ = 0;  // what End() ends the process with
};

}  // namespace tavorin::qt_linux
