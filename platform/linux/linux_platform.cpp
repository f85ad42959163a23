#include "platform/linux/linux_platform.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "core/face_layout.h"
#include "platform/linux/desktop_words.h"
#include "platform/linux/face_accessible.h"
#include "platform/linux/face_window.h"
#include "platform/linux/fatal.h"
#include "platform/linux/help_accessible.h"
#include "platform/linux/help_window.h"
#include "platform/linux/problem_message.h"
#include "platform/linux/screen_reader_watch.h"
#include "platform/posix/autostart_entry.h"
#include "platform/posix/program_path.h"

namespace tavorin::qt_linux {

namespace {

// X11 has one scale for all screens: the one the desktop asks for (desktop_scale.h),
// which Qt reports as the logical dots per inch, doing no scaling of its own.
pictures::Scale ScreenScale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dotsPerInch =
      screen != nullptr ? screen->logicalDotsPerInch() : pictures::kDesignDotsPerInch;
  return pictures::NearestScale(static_cast<int>(std::lround(dotsPerInch)));
}

// The X display without its screen number: one session, whichever screen.
std::string SessionName() {
  return posix::SessionOfDisplay(qEnvironmentVariable("DISPLAY").toStdString());
}

std::chrono::nanoseconds Since(const timespec& then) {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return std::chrono::seconds(now.tv_sec - then.tv_sec) +
         std::chrono::nanoseconds(now.tv_nsec - then.tv_nsec);
}

PixelRect ToPixelRect(const QRect& rect) {
  return PixelRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

}  // namespace

LinuxPlatform::LinuxPlatform()
    : program_(posix::RunningProgramPath()),
      images_(ScreenScale()),
      settings_(posix::SettingsFile::DefaultPath()),
      onlyClock_(posix::OnlyClock::ForSession(SessionName())) {
  // The timed hide is one ten-second timeout: a coarse timer could end it half a second
  // early.
  timedHide_.setTimerType(Qt::PreciseTimer);
}

LinuxPlatform::~LinuxPlatform() = default;

int LinuxPlatform::Run(PlatformEvents& events) {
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
  InstallFaceAccessibility();
  InstallHelpAccessibility();
  clock_ = std::make_unique<FaceWindow>(images_, events);
  clock_->winId();  // the X window exists before anything is shown
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   &context_, [this] { clock_->PaintChangedCells(); });
  WatchTime();
  WatchScreens();
  screenReader_ = std::make_unique<ScreenReaderWatch>(program_);
  events.OnClockLoad();
  return QApplication::exec();
}

void LinuxPlatform::WatchTime() {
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

void LinuxPlatform::WatchScreens() {
  auto* application = qGuiApp;
  QObject::connect(application, &QGuiApplication::screenAdded, &context_, [this](QScreen* screen) {
    WatchScreen(screen);
    events_->OnDisplayChanged();
  });
  QObject::connect(application, &QGuiApplication::screenRemoved, &context_,
                   [this] { events_->OnDisplayChanged(); });
  for (QScreen* screen : QGuiApplication::screens()) {
    WatchScreen(screen);
  }
}

void LinuxPlatform::WatchScreen(QScreen* screen) {
  QObject::connect(screen, &QScreen::geometryChanged, &context_,
                   [this] { events_->OnDisplayChanged(); });
  QObject::connect(screen, &QScreen::availableGeometryChanged, &context_,
                   [this] { events_->OnDisplayChanged(); });
}

void LinuxPlatform::MakeSeeThrough() { clock_->MakeSeeThrough(); }

void LinuxPlatform::UpdateFaceCells(const std::vector<FaceCellView>& changed) {
  clock_->UpdateFaceCells(changed);
}

// A delay the clock's code works out from the time it read is meant from the
// millisecond it saw: the part of it already gone is taken off the first wait, so
// a tick aimed at a new second lands on it, not up to a millisecond and the
// code's own run after it. An old reading (or a clock set since) counts for nothing.
std::chrono::nanoseconds LinuxPlatform::SinceLastReadMillisecond() const {
  const std::chrono::nanoseconds passed = Since(lastReadMillisecond_);
  constexpr std::chrono::milliseconds kFresh(20);
  return passed >= std::chrono::nanoseconds(0) && passed < kFresh ? passed
                                                                  : std::chrono::nanoseconds(0);
}

void LinuxPlatform::SetTimerInterval(Timer timer, std::uint32_t milliseconds) {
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

PixelPoint LinuxPlatform::WindowPosition() const {
  const QPoint position = clock_->WindowPosition();
  return PixelPoint{position.x(), position.y()};
}

bool LinuxPlatform::MoveWindowWithPointer() { return clock_->MoveWithPointer(); }

void LinuxPlatform::MoveWindowTo(PixelPoint topLeft) {
  clock_->MoveWindowTo(QPoint(topLeft.x, topLeft.y));
}

void LinuxPlatform::ShowClockWindow() { clock_->Show(); }

void LinuxPlatform::HideClockWindow() { clock_->Hide(); }

void LinuxPlatform::SetTopMostBand(bool topMost) { clock_->SetTopMostBand(topMost); }

void LinuxPlatform::TakeKeyboardFocus() { clock_->TakeFocus(); }

void LinuxPlatform::GiveKeyboardFocusBack() { clock_->GiveFocusBack(); }

void LinuxPlatform::ShowKeyboardFocus(int cell) {
  clock_->ShowFocusRing(cell);
  TellFocus(*clock_, cell);
}

void LinuxPlatform::Announce(const AccessibleNews& news) { TellNews(*clock_, news); }

std::vector<Monitor> LinuxPlatform::Monitors() const {
  // Qt does no scaling of its own here, so these are the X server's pixels, as the
  // window position is.
  std::vector<Monitor> monitors;
  for (const QScreen* screen : QGuiApplication::screens()) {
    monitors.push_back(
        Monitor{ToPixelRect(screen->geometry()), ToPixelRect(screen->availableGeometry())});
  }
  return monitors;
}

void LinuxPlatform::End() { std::_Exit(exitCode_); }

// Made on its first show, not at start: building it loads the fonts, which would hold
// back the clock's first face.
void LinuxPlatform::ShowHelpWindow(const HelpWindowView& view) {
  if (!help_) {
    help_ = std::make_unique<HelpWindow>(images_, *events_);
  }
  // Opened from the clock's keyboard route when the clock holds the focus.
  help_->ShowAndActivate(view, clock_->isActiveWindow());
}

void LinuxPlatform::HideHelpWindow() {
  if (help_) {
    help_->Hide();
  }
}

LocalTime LinuxPlatform::Now() const {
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

std::string LinuxPlatform::ExecutablePath() const { return program_; }

std::optional<std::string> LinuxPlatform::ReadSetting(std::string_view key) const {
  return settings_.Get(key);
}

void LinuxPlatform::WriteSetting(std::string_view key, std::string_view value) {
  settings_.Set(key, value);
}

// A save writes its keys one after another, then commits: the file is replaced once.
StoreProblem LinuxPlatform::CommitSettings() { return settings_.Save(); }

LogonStart LinuxPlatform::SetStartAtLogon(bool on, std::string_view program) {
  posix::AutostartWrite written =
      posix::WriteAutostartEntry(posix::AutostartEntryPath(), on, program);
  logonProblem_ = std::move(written.problem);
  return written.start;
}

LogonStart LinuxPlatform::StartAtLogon(std::string_view program) const {
  return posix::ReadAutostartEntry(posix::AutostartEntryPath(), program);
}

void LinuxPlatform::ShowProblem(std::string_view message, ProblemNotePlace place) {
  if (!problem_) {
    problem_ = std::make_unique<ProblemMessage>();
  }
  problem_->Tell(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())),
                 QPoint(place.below.x, place.below.y), QPoint(place.above.x, place.above.y));
}

DesktopWords LinuxPlatform::Words() const { return kDesktopWords; }

ClaimOutcome LinuxPlatform::ClaimOnlyClock() {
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

RevealOutcome LinuxPlatform::RevealRunningClock(std::chrono::milliseconds patience) {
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
