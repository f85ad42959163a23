// Tavorin on Linux: a desktop clock whose face is its own control panel.
#include <QApplication>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <span>
#include <string>
#include <utility>

#include "app/clock.h"
#include "platform/linux/command_line.h"
#include "platform/linux/desktop_scale.h"
#include "platform/linux/display_check.h"
#include "platform/linux/linux_platform.h"
#include "platform/posix/session_bus.h"
#include "platform/posix/start_needs.h"
#include "platform/wayland/wayland_platform.h"
#include "platform/wayland/window_system.h"

namespace {

// Said on the standard error only: with nothing left, no window could show it.
[[noreturn]] void Starved(const char* why) {
  std::fprintf(stderr, "Tavorin cannot start: %s.\n", why);
  std::_Exit(EXIT_FAILURE);
}

QtMessageHandler qtOwnHandler = nullptr;

// Qt goes on, and waits for ever, when it could not start a thread it needs.
void StarvedThreadCheck(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (text.startsWith(QStringLiteral("QThread::start: Thread creation error"))) {
    Starved("the system gave it no memory for a thread it needs (see ulimit -v)");
  }
  if (qtOwnHandler != nullptr) {
    qtOwnHandler(type, context, text);
  } else {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Before anything reaches for the display: --help and --version need none, and no
  // argument goes on to Qt (its own options, such as -display, are not offered).
  if (const auto answer = tavorin::qt_linux::AnswerCommandLine(
          std::span<const char* const>(argv + 1, static_cast<std::size_t>(argc - 1)))) {
    std::fputs(answer->text.c_str(), answer->toStandardError ? stderr : stdout);
    return answer->exitCode;
  }
  std::set_new_handler([] { Starved("the system has no memory left for it"); });
  if (const std::string why = tavorin::posix::WhyTooLittleToStart(); !why.empty()) {
    Starved(why.c_str());
  }
  qtOwnHandler = qInstallMessageHandler(StarvedThreadCheck);
  // The one place the window system is chosen (window_system.h).
  tavorin::wayland::WindowSystemChoice windowSystem = tavorin::wayland::ChooseWindowSystem();
  if (!windowSystem.problem.empty()) {
    std::fprintf(stderr, "%s\n", windowSystem.problem.c_str());
    return 1;
  }
  if (windowSystem.layerShell) {
    // The face is the clock's own layer surface; Qt's Wayland plugin keeps the help window
    // (through XWayland where that plugin is not installed).
    qputenv("QT_QPA_PLATFORM", "wayland;xcb");
  } else if (const QByteArray chosen = qgetenv("QT_QPA_PLATFORM");
             chosen.isEmpty() || chosen.startsWith("wayland")) {
    // Without the layer shell, placing the window and keeping it above need X11: on a
    // Wayland session the clock runs through XWayland.
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  // Qt would abort without a display, with advice that does not apply.
  if (qgetenv("QT_QPA_PLATFORM").startsWith("xcb")) {
    const tavorin::qt_linux::X11DisplayCheck display = tavorin::qt_linux::CheckX11Display();
    if (!display.problem.empty()) {
      std::fprintf(stderr, "%s\n", display.problem.c_str());
      return 1;
    }
    tavorin::qt_linux::UseDesktopScale(display.resources);
  }
  // The face is drawn for the screen's scale by the clock itself, pixel for pixel, so Qt
  // must not scale it again; on Wayland the face is not Qt's, and Qt scales the help window
  // for its output as it does its own.
  if (!windowSystem.layerShell) {
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
  }
  // Each second's few cells go to the X server in the request itself: through shared
  // memory, every flush waits on a server round trip first, waking Qt's X reader
  // thread and this one a second time each second.
  qputenv("QT_XCB_NO_MITSHM", "1");
  // Screen readers reach the clock over the session's bus; without one, nothing may
  // start a bus that outlives the clock.
  tavorin::posix::TurnOffSessionBusAutolaunch();
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // only the Exit cell ends the clock
  QApplication::setApplicationName(QStringLiteral("Tavorin"));
  QApplication::setDesktopFileName(QStringLiteral("io.github.tavorin.tavorin"));

  if (windowSystem.layerShell) {
    tavorin::wayland::WaylandPlatform platform(std::move(windowSystem.layerShell));
    tavorin::Clock clock(platform);
    return platform.Run(clock);
  }
  tavorin::qt_linux::LinuxPlatform platform;
  tavorin::Clock clock(platform);
  return platform.Run(clock);
}
