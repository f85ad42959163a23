/*
 * Reads and moves the focus by one of two routes, chosen on each call by whether a window manager
 * runs: through the manager's active window, or through X's input focus directly. A window id from
 * the first function can be kept and later passed to the second, which checks that it still shows.
 */
#include "platform/linux/x11_focus.h"

#include <QGuiApplication>

#include "platform/linux/x11_window_state.h"
// Xlib last: its macros (None, Bool, Status...) clash with Qt's names.
#include <X11/Xlib.h>

namespace tavorin::qt_linux {

namespace {

Display* XDisplay() {
  // The interface is null when Qt does not run on X11; callers then report no window or failure.
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

}  // namespace

std::uintptr_t FocusedWindow() {
  Display* display = XDisplay();
  if (display == nullptr) {
    return 0;
  }
  if (WindowManagerRuns()) {
    return ActiveWindow();
  }
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  // PointerRoot (1) and None (0) name no window to come back to.
  return focus > 1 ? focus : 0;
}

bool GiveFocusTo(std::uintptr_t window) {
  Display* display = XDisplay();
  if (display == nullptr || window == 0) {
    return false;
  }
  XWindowAttributes attributes{};
  // IsViewable also requires every ancestor to be mapped; X refuses the input focus to a window
  // that is not viewable.
  if (XGetWindowAttributes(display, static_cast<Window>(window), &attributes) == 0 ||
      attributes.map_state != IsViewable) {
    return false;
  }
  if (!WindowManagerRuns()) {
    XSetInputFocus(display, static_cast<Window>(window), RevertToPointerRoot, CurrentTime);
    XFlush(display);
    return true;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(window);
  event.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // a pager's request: the user asked for it
  event.xclient.data.l[1] = CurrentTime;
  event.xclient.data.l[2] = 0;
  // The message goes to the root window with the substructure masks, which is how it reaches the
  // window manager rather than the target.
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  // No reply is awaited, so the flush sends the request now. True means it was asked for, not that
  // the focus has moved.
  XFlush(display);
  return true;
}

}  // namespace tavorin::qt_linux
