#include "platform/linux/session_platform.h"

#include <QSocketNotifier>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "platform/linux/desktop_words.h"
#include "platform/linux/fatal.h"
#include "platform/linux/help_accessible.h"
#include "platform/linux/help_window.h"
#include "platform/linux/screen_reader_watch.h"
#include "platform/posix/autostart_entry.h"
#include "platform/posix/program_path.h"

namespace tavorin::qt_linux {

namespace {

std::chrono::nanoseconds Since(const timespec& then) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return std::chrono::seconds(now.tv_sec - then.tv_sec) +
         std::chrono::nanoseconds(now.tv_nsec - then.tv_nsec);
}

}  // namespace

SessionPlatform::SessionPlatform(const std::string& session, pictures::Scale scale)
    : program_(posix::RunningProgramPath()),
      images_(scale),
      settings_(posix::SettingsFile::DefaultPath()),
      onlyClock_(posix::OnlyClock::ForSession(session)) {
  // The timed hide is one ten-second timeout: a coarse timer could end it half a second
  // early.
  timedHide_.setTimerType(Qt::PreciseTimer);
}

SessionPlatform::~SessionPlatform() = default;

void SessionPlatform::StartServices(PlatformEvents& events) {
  events_ = &events;
  if (tick_.Fd() < 0) {
    Fail(QStringLiteral("the system gave it no timer for the face's tick"));
  }
  tickNotifier_ = std::make_unique<QSocketNotifier>(tick_.Fd(), QSocketNotifier::Read);
  QObject::connect(tickNotifier_.get(), &QSocketNotifier::activated, &context_, [this] {
    if (tick_.Consume()) {
      events_->OnTimerTick(Timer::FaceTick);
    }
  });
  QObject::connect(&timedHide_, &QTimer::timeout, &context_,
                   [this] { events_->OnTimerTick(Timer::TimedHide); });
  InstallHelpAccessibility();
  WatchTime();
  // Not on the way to the first face: the session bus's connection waits until the face
  // has shown, and the watch then looks once for a screen reader started meanwhile.
  constexpr std::chrono::seconds kScreenReaderWatchAfter{1};
  QTimer::singleShot(kScreenReaderWatchAfter, &context_,
                     [this] { screenReader_ = std::make_unique<ScreenReaderWatch>(program_); });
}

void SessionPlatform::WatchTime() {
  if (clockJumps_.Fd() >= 0) {
    clockJumpNotifier_ = std::make_unique<QSocketNotifier>(clockJumps_.Fd(), QSocketNotifier::Read);
    QObject::connect(clockJumpNotifier_.get(), &QSocketNotifier::activated, &context_, [this] {
      if (clockJumps_.Consume()) {
        events_->OnTimeChanged();
      }
    });
  }
  if (zoneChanges_.Fd() >= 0) {
    zoneNotifier_ = std::make_unique<QSocketNotifier>(zoneChanges_.Fd(), QSocketNotifier::Read);
    QObject::connect(zoneNotifier_.get(), &QSocketNotifier::activated, &context_, [this] {
      if (zoneChanges_.Consume()) {
        ::tzset();  // the C library reads the new zone
        events_->OnTimeChanged();
      }
    });
  }
}

// A delay the clock's code works out from the time it read is meant from the
// millisecond it saw: the part of it already gone is taken off the first wait, so
// a tick aimed at a new second lands on it, not up to a millisecond and the
// code's own run after it. An old reading (or a clock set since) counts for nothing.
std::chrono::nanoseconds SessionPlatform::SinceLastReadMillisecond() const {
  const std::chrono::nanoseconds passed = Since(lastReadMillisecond_);
  constexpr std::chrono::milliseconds kFresh(20);
  return passed >= std::chrono::nanoseconds(0) && passed < kFresh ? passed
                                                                  : std::chrono::nanoseconds(0);
}

void SessionPlatform::SetTimerInterval(Timer timer, std::uint32_t milliseconds) {
  if (timer == Timer::FaceTick) {
    if (milliseconds == 0) {
      tick_.Stop();
    } else {
      tick_.Start(milliseconds, SinceLastReadMillisecond());
    }
  } else if (milliseconds == 0) {
    timedHide_.stop();
  } else {
    timedHide_.start(static_cast<int>(std::min<std::uint32_t>(milliseconds, INT32_MAX)));
  }
}

void SessionPlatform::End() { std::_Exit(exitCode_); }

// Made on its first show, not at start: building it loads the fonts, which would hold
// back the clock's first face.
void SessionPlatform::ShowHelpWindow(const HelpWindowView& view) {
  if (!help_) {
    help_ = std::make_unique<HelpWindow>(images_, *events_);
  }
  // Opened from the clock's keyboard route when the clock holds the focus.
  help_->ShowAndActivate(view);
}

void SessionPlatform::HideHelpWindow() {
  if (help_) {
    help_->Hide();
  }
}

LocalTime SessionPlatform::Now() const {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  lastReadMillisecond_ = timespec{now.tv_sec, now.tv_nsec / 1'000'000 * 1'000'000};
  tm local{};
  ::localtime_r(&now.tv_sec, &local);
  return LocalTime{local.tm_year + 1900,
                   local.tm_mon + 1,
                   local.tm_mday,
                   local.tm_hour,
                   local.tm_min,
                   local.tm_sec,
                   static_cast<int>(now.tv_nsec / 1'000'000)};
}

std::string SessionPlatform::ExecutablePath() const { return program_; }

std::optional<std::string> SessionPlatform::ReadSetting(std::string_view key) const {
  return settings_.Get(key);
}

void SessionPlatform::WriteSetting(std::string_view key, std::string_view value) {
  settings_.Set(key, value);
}

// A save writes its keys one after another, then commits: the file is replaced once.
StoreProblem SessionPlatform::CommitSettings() { return settings_.Save(); }

LogonStart SessionPlatform::SetStartAtLogon(bool on, std::string_view program) {
  posix::AutostartWrite written =
      posix::WriteAutostartEntry(posix::AutostartEntryPath(), on, program);
  logonProblem_ = std::move(written.problem);
  return written.start;
}

LogonStart SessionPlatform::StartAtLogon(std::string_view program) const {
  return posix::ReadAutostartEntry(posix::AutostartEntryPath(), program);
}

DesktopWords SessionPlatform::Words() const { return kDesktopWords; }

ClaimOutcome SessionPlatform::ClaimOnlyClock() {
  if (!onlyClock_.Claim()) {
    return {OnlyClockClaim::HeldElsewhere, {}};
  }
  if (!onlyClock_.Problem().empty()) {
    return {OnlyClockClaim::CannotBeKept, onlyClock_.Problem()};
  }
  if (onlyClock_.ListenFd() >= 0) {
    knockNotifier_ =
        std::make_unique<QSocketNotifier>(onlyClock_.ListenFd(), QSocketNotifier::Read);
    QObject::connect(knockNotifier_.get(), &QSocketNotifier::activated, &context_, [this] {
      if (onlyClock_.AcceptKnock()) {
        events_->OnRevealRequested();
      }
    });
  }
  return {};
}

RevealOutcome SessionPlatform::RevealRunningClock(std::chrono::milliseconds patience) {
  RevealOutcome outcome = RevealOutcome::Shown;
  switch (onlyClock_.KnockOnHolder(patience)) {
    case posix::Knock::kAnswered:
      break;
    case posix::Knock::kSilent:
      outcome = RevealOutcome::NoAnswer;
      break;
    case posix::Knock::kNobody:
      outcome = RevealOutcome::Unreachable;
      break;
  }
  // A start that brought no clock into view ends as a failed start.
  if (outcome != RevealOutcome::Shown) {
    exitCode_ = EXIT_FAILURE;
  }
  return outcome;
}

}  // namespace tavorin::qt_linux
