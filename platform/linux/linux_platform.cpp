#include "platform/linux/linux_platform.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

#include "core/face_layout.h"
#include "platform/linux/clock_accessible.h"
#include "platform/linux/clock_window.h"
#include "platform/linux/problem_message.h"
#include "platform/posix/only_clock.h"

namespace tavorin::qt_linux {

namespace {

// X11 has one scale for all screens: the one the desktop asks for (desktop_scale.h),
// which Qt reports as the logical dots per inch, doing no scaling of its own.
pictures::Scale DisplayScale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dotsPerInch =
      screen != nullptr ? screen->logicalDotsPerInch() : pictures::kDesignDotsPerInch;
  return pictures::NearestScale(static_cast<int>(std::lround(dotsPerInch)));
}

// The X display without its screen number: one session, whichever screen.
std::string SessionName() {
  return posix::SessionOfDisplay(qEnvironmentVariable("DISPLAY").toStdString());
}

PixelRect ToPixelRect(const QRect& rect) {
  return PixelRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

QRect ToQRect(const PixelRect& rect) {
  return QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

}  // namespace

LinuxPlatform::LinuxPlatform() : SessionPlatform(SessionName(), DisplayScale()) {}

LinuxPlatform::~LinuxPlatform() = default;

int LinuxPlatform::Run(PlatformEvents& events) {
  StartServices(events);
  InstallClockAccessibility();
  clock_ = std::make_unique<ClockWindow>(Images(), events);
  clock_->winId();  // the X window exists before anything is shown
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   &Context(), [this] { clock_->PaintChangedCells(); });
  WatchScreens();
  events.OnClockLoad();
  return QApplication::exec();
}

void LinuxPlatform::WatchScreens() {
  auto* application = qGuiApp;
  QObject::connect(application, &QGuiApplication::screenAdded, &Context(), [this](QScreen* screen) {
    WatchScreen(screen);
    Events().OnDisplayChanged();
  });
  QObject::connect(application, &QGuiApplication::screenRemoved, &Context(),
                   [this] { Events().OnDisplayChanged(); });
  for (QScreen* screen : QGuiApplication::screens()) {
    WatchScreen(screen);
  }
}

void LinuxPlatform::WatchScreen(QScreen* screen) {
  QObject::connect(screen, &QScreen::geometryChanged, &Context(),
                   [this] { Events().OnDisplayChanged(); });
  QObject::connect(screen, &QScreen::availableGeometryChanged, &Context(),
                   [this] { Events().OnDisplayChanged(); });
}

void LinuxPlatform::MakeSeeThrough() { clock_->MakeSeeThrough(); }

void LinuxPlatform::SetCellGlyph(int cell, int digit) {
  clock_->SetCellGlyph(cell, Images().Glyph(digit));
}

void LinuxPlatform::SetCellTooltip(int cell, std::string_view text) {
  clock_->SetCellTooltip(cell, text);
}

PixelPoint LinuxPlatform::WindowPosition() const {
  const QPoint position = clock_->Place();
  return PixelPoint{position.x(), position.y()};
}

void LinuxPlatform::MoveWindowTo(PixelPoint topLeft) {
  clock_->MoveWindowTo(QPoint(topLeft.x, topLeft.y));
}

void LinuxPlatform::ShowClockWindow() { clock_->ShowWithoutActivating(); }

void LinuxPlatform::HideClockWindow() { clock_->hide(); }

void LinuxPlatform::SetTopMostBand(bool topMost) { clock_->SetTopMostBand(topMost); }

PixelRect LinuxPlatform::CellBounds(int cell) const {
  return ToPixelRect(clock_->CellBounds(cell));
}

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

void LinuxPlatform::ShowProblem(std::string_view message) {
  if (!problem_) {
    problem_ = std::make_unique<ProblemMessage>();
  }
  const QRect face = ToQRect(CellBounds(kHideCell))
                         .united(ToQRect(CellBounds(kExitCell)))
                         .translated(clock_->Place());
  problem_->Tell(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())), face);
}

}  // namespace tavorin::qt_linux
