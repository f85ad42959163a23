/*
 * Watches an X display through its own connection. The constructor subscribes to window and
 * drawing events on the root window; WaitForDrawing then drains them through HandlePendingEvents,
 * which also records the first mapped window. FirstWindowArea knows of a window only after such a
 * wait has seen it. Without the damage extension, the wait paces itself to one return per
 * millisecond instead.
 */
#include "screen.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#ifdef BENCH_HAVE_XDAMAGE
#include <X11/extensions/Xdamage.h>
#endif
#include <poll.h>

#include "support/x_display.h"

#include <algorithm>
#include <stdexcept>

namespace bench {

namespace {

// Windows come and go under the watcher (a window may be destroyed between its map and a query):
// a failed request is answered with a failed call, never an exit.
int IgnoreError(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

}  // namespace

struct Screen::Connection {
  Display* display = nullptr;
  Window root = 0;
  int width = 0;
  int height = 0;
  Window firstWindow = 0;
#ifdef BENCH_HAVE_XDAMAGE
  int damageEventBase = 0;
  Damage damage = 0;
#endif
  bool usesDamage = false;

  // Also runs when the Screen constructor throws after opening the display, since the connection
  // is a finished member by then.
  ~Connection() {
    if (display != nullptr) XCloseDisplay(display);
  }
};

Screen::Screen() : x_(std::make_unique<Connection>()) {
  // Xlib has one error handler for the whole process, so this affects its other displays too.
  XSetErrorHandler(IgnoreError);
  x_->display = XOpenDisplay(nullptr);
  if (x_->display == nullptr) throw std::runtime_error("cannot open the X display ($DISPLAY)");
  const int screen = DefaultScreen(x_->display);
  x_->root = RootWindow(x_->display, screen);
  x_->width = DisplayWidth(x_->display, screen);
  x_->height = DisplayHeight(x_->display, screen);
  const Visual* visual = DefaultVisual(x_->display, screen);
  // With these masks a pixel value is already 0xRRGGBB, the form in which pictures are compared.
  if (visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 || visual->blue_mask != 0xFF) {
    throw std::runtime_error("the watcher needs a 24-bit TrueColor screen");
  }
  // Reports the mapping of the root's direct children, the top-level windows.
  XSelectInput(x_->display, x_->root, SubstructureNotifyMask);
#ifdef BENCH_HAVE_XDAMAGE
  int errorBase = 0;
  if (XDamageQueryExtension(x_->display, &x_->damageEventBase, &errorBase) != 0) {
    // Drawing into any window shows up as damage to the root window that holds it.
    x_->damage = XDamageCreate(x_->display, x_->root, XDamageReportNonEmpty);
    x_->usesDamage = true;
  }
#endif
  // Waits until the server has handled the requests above, so windows mapped after construction
  // are noticed.
  XSync(x_->display, False);
}

// Defined here because Connection is an incomplete type in the header.
Screen::~Screen() = default;

const char* Screen::Method() const { return x_->usesDamage ? "xdamage" : "polling 1 ms"; }

bool Screen::HandlePendingEvents() {
  bool drawn = false;
  while (XPending(x_->display) > 0) {
    XEvent event{};
    XNextEvent(x_->display, &event);
    if (event.type == MapNotify && event.xmap.event == x_->root && x_->firstWindow == 0) {
      XWindowAttributes attributes{};
      // The query fails if the window is already gone. Such windows and those only one pixel wide
      // or high are passed over, and the next one mapped may still become the first.
      if (XGetWindowAttributes(x_->display, event.xmap.window, &attributes) != 0 &&
          attributes.width > 1 && attributes.height > 1) {
        x_->firstWindow = event.xmap.window;
        mappedAt_ = MonotonicNow();
      }
    }
#ifdef BENCH_HAVE_XDAMAGE
    if (x_->usesDamage && event.type == x_->damageEventBase + XDamageNotify) drawn = true;
#endif
  }
#ifdef BENCH_HAVE_XDAMAGE
  // The server reports damage only when it goes from empty to non-empty, so it must be emptied
  // before another event can come.
  if (drawn) XDamageSubtract(x_->display, x_->damage, 0, 0);  // report the next drawing again
#endif
  return drawn;
}

bool Screen::WaitForDrawing(Nanos deadline) {
  for (;;) {
    if (HandlePendingEvents()) return true;
    const Nanos now = MonotonicNow();
    if (now >= deadline) return false;
    if (!x_->usesDamage) {
      // Polls keep a 1 ms grid, but after a long pause the next one is due now rather than making
      // up for those lost.
      nextPoll_ = std::max(nextPoll_ + kNanosPerMs, now);
      if (nextPoll_ >= deadline) return false;
      SleepUntil(nextPoll_);
      // Picks up windows mapped during the sleep; its result does not matter, as each poll counts
      // as a possible change.
      HandlePendingEvents();
      return true;
    }
    pollfd connection{ConnectionNumber(x_->display), POLLIN, 0};
    const Nanos wait = deadline - now;
    // Rounds up, so 0.3 ms left waits 1 ms; rounding down to 0 would spin until the deadline.
    poll(&connection, 1, static_cast<int>((wait + kNanosPerMs - 1) / kNanosPerMs));
  }
}

std::optional<Rect> Screen::FirstWindowArea() {
  if (x_->firstWindow == 0) return std::nullopt;
  XWindowAttributes attributes{};
  Window child = 0;
  int x = 0;
  int y = 0;
  // The attributes give a position relative to the parent, which need not be the root, so the
  // window's origin is translated to the root.
  if (XGetWindowAttributes(x_->display, x_->firstWindow, &attributes) == 0 ||
      XTranslateCoordinates(x_->display, x_->firstWindow, x_->root, 0, 0, &x, &y, &child) == 0) {
    return std::nullopt;
  }
  return Rect{x, y, attributes.width, attributes.height};
}

Image Screen::Capture(Rect area) { return tavorin::support::CaptureArea(x_->display, area); }

}  // namespace bench
