/*
 * Joins the core to the X11 clock window: the core's calls are passed to one FaceWindow, with
 * positions and rectangles converted between Qt's types and the core's, and screen changes go back
 * as events. Run makes that window, so the calls that use it must come after. Changed cells are
 * handed over at once but drawn when the event loop is about to block.
 */
#include "platform/linux/linux_platform.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

#include "platform/linux/face_accessible.h"
#include "platform/linux/face_window.h"
#include "platform/linux/problem_message.h"
#include "platform/posix/only_clock.h"

namespace tavorin::qt_linux {

namespace {

// X11 has one scale for all screens: the one the desktop asks for (desktop_scale.h),
// which Qt reports as the logical dots per inch, doing no scaling of its own.
pictures::Scale ScreenScale() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double dotsPerInch =
      screen != nullptr ? screen->logicalDotsPerInch() : pictures::kDesignDotsPerInch;
  // Rounded, not cut off, before the nearest scale is chosen: 95.6 dots per inch counts as 96, not
  // 95.
  return pictures::NearestScale(static_cast<int>(std::lround(dotsPerInch)));
}

// The X display without its screen number: one session, whichever screen.
std::string SessionName() {
  return posix::SessionOfDisplay(qEnvironmentVariable("DISPLAY").toStdString());
}

// The right and bottom edges lie one past the last pixel. QRect::right() would be one less: a
// screen at 0 that is 1920 wide ends at 1920 here, where right() gives 1919.
PixelRect ToPixelRect(const QRect& rect) {
  return PixelRect{rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

}  // namespace

LinuxPlatform::LinuxPlatform() : SessionPlatform(SessionName(), ScreenScale()) {}

LinuxPlatform::~LinuxPlatform() = default;

int LinuxPlatform::Run(PlatformEvents& events) {
  StartServices(events);
  // Comes before the window is made, so the window's accessible interface can be supplied from the
  // first time Qt asks for it.
  InstallFaceAccessibility();
  clock_ = std::make_unique<FaceWindow>(Images(), events);
  clock_->winId();  // the X window exists before anything is shown
  // aboutToBlock comes once the pending events are handled, so cells changed by several of them
  // are painted together.
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   &Context(), [this] { clock_->PaintChangedCells(); });
  WatchScreens();
  // Comes after the window and the screen watches are set up, because the core may call back into
  // clock_ from here.
  events.OnClockLoad();
  return QApplication::exec();
}

void LinuxPlatform::WatchScreens() {
  auto* application = qGuiApp;
  QObject::connect(application, &QGuiApplication::screenAdded, &Context(), [this](QScreen* screen) {
    WatchScreen(screen);
    Events().OnDisplayChanged();
  });
  // A removed screen needs no disconnecting: Qt drops its connections when the QScreen is
  // destroyed.
  QObject::connect(application, &QGuiApplication::screenRemoved, &Context(),
                   [this] { Events().OnDisplayChanged(); });
  for (QScreen* screen : QGuiApplication::screens()) {
    WatchScreen(screen);
  }
}

void LinuxPlatform::WatchScreen(QScreen* screen) {
  QObject::connect(screen, &QScreen::geometryChanged, &Context(),
                   [this] { Events().OnDisplayChanged(); });
  // Monitors() reports both rectangles, so a change of the available area alone, as when a panel
  // appears, must reach the core too.
  QObject::connect(screen, &QScreen::availableGeometryChanged, &Context(),
                   [this] { Events().OnDisplayChanged(); });
}

void LinuxPlatform::MakeSeeThrough() { clock_->MakeSeeThrough(); }

void LinuxPlatform::UpdateFaceCells(const std::vector<FaceCellView>& changed) {
  clock_->UpdateFaceCells(changed);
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

// The cell goes both to the drawn ring and to assistive technology, so the two agree; -1 takes the
// ring away.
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

// The message object is made at the first problem and used again for later ones.
void LinuxPlatform::ShowProblem(std::string_view message, ProblemNotePlace place) {
  if (!problem_) {
    problem_ = std::make_unique<ProblemMessage>();
  }
  problem_->Tell(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())),
                 QPoint(place.below.x, place.below.y), QPoint(place.above.x, place.above.y));
}

}  // namespace tavorin::qt_linux
