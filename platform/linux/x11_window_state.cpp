#include "platform/linux/x11_window_state.h"

#include <QGuiApplication>
// Xlib last: its macros (None, Bool, Status...) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

namespace tavorin::linux {

namespace {

Display* XDisplay() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }

}  // namespace

bool OnX11() { return XDisplay() != nullptr; }

void SetInitialWindowState(std::uintptr_t window, bool above) {
  Display* display = XDisplay();
  if (display == nullptr) {
    return;
  }
  std::vector<Atom> states{Intern(display, "_NET_WM_STATE_SKIP_TASKBAR"),
                           Intern(display, "_NET_WM_STATE_SKIP_PAGER")};
  if (above) {
    states.push_back(Intern(display, "_NET_WM_STATE_ABOVE"));
  }
  XChangeProperty(display, static_cast<Window>(window), Intern(display, "_NET_WM_STATE"), XA_ATOM,
                  32, PropModeReplace, reinterpret_cast<const unsigned char*>(states.data()),
                  static_cast<int>(states.size()));
  XFlush(display);
}

void RequestKeepAbove(std::uintptr_t window, bool above) {
  Display* display = XDisplay();
  if (display == nullptr) {
    return;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(window);
  event.xclient.message_type = Intern(display, "_NET_WM_STATE");
  event.xclient.format = 32;
  event.xclient.data.l[0] = above ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
  event.xclient.data.l[1] = static_cast<long>(Intern(display, "_NET_WM_STATE_ABOVE"));
  event.xclient.data.l[2] = 0;
  event.xclient.data.l[3] = 1;  // a normal application asks
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
}

}  // namespace tavorin::linux
