/*
 * Drives the mouse of an X display through XTest and answers questions about its windows over the
 * same connection. Each move, press or release ends in the same pause, so callers get spaced
 * events without sleeping themselves.
 */
#include "soak/pointer_driver.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>
#include <thread>

namespace tavorin::soak {

namespace {

// A window may vanish between two requests; that is an answer here, not a reason
// for Xlib to end the test process.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

}  // namespace

PointerDriver::PointerDriver(const std::string& display, std::chrono::microseconds pace)
    : display_(XOpenDisplay(display.c_str())), pace_(pace) {
  if (display_ == nullptr) {
    throw std::runtime_error("cannot open X display " + display);
  }
  // Xlib keeps one error handler for the whole process, so this one also serves its other X
  // connections.
  XSetErrorHandler(IgnoreXError);
}

PointerDriver::~PointerDriver() { XCloseDisplay(display_); }

void PointerDriver::Pace() {
  // XSync returns once the server has processed the event, so the pause starts from there and not
  // from a request still in the buffer.
  XSync(display_, False);
  std::this_thread::sleep_for(pace_);
}

void PointerDriver::MoveTo(ScreenPoint point) {
  XTestFakeMotionEvent(display_, -1, point.x, point.y, CurrentTime);
  Pace();
}

void PointerDriver::Press(unsigned button) {
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  Pace();
}

void PointerDriver::Release(unsigned button) {
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  Pace();
}

unsigned long PointerDriver::TopLevelNamed(const std::string& title) {
  return e2e::FindTopLevelNamed(display_, title);
}

std::optional<ScreenPoint> PointerDriver::PositionOf(unsigned long window) {
  int x = 0, y = 0;
  Window child = 0;
  // For a window that has vanished this returns zero, because the handler above lets the failed
  // call come back.
  if (!XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child)) {
    return std::nullopt;
  }
  return ScreenPoint{x, y};
}

}  // namespace tavorin::soak
