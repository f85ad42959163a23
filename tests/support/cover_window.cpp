#include "support/cover_window.h"

#include <X11/Xutil.h>

#include <stdexcept>

#include "support/wait.h"
#include "support/x_window_facts.h"

namespace tavorin::support {

CoverWindow::CoverWindow(Display* display, Rect area, Rgb colour)
    : display_(display), colour_(colour) {
  // A 24-bit true-colour screen, as Xvfb's: the pixel is the colour itself.
  const unsigned long pixel = (static_cast<unsigned long>(colour.r) << 16) |
                              (static_cast<unsigned long>(colour.g) << 8) | colour.b;
  window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), area.x, area.y,
                                static_cast<unsigned>(area.width),
                                static_cast<unsigned>(area.height), 0, 0, pixel);
  if (window_ == 0) {
    throw std::runtime_error("cannot make a cover window");
  }
  XStoreName(display, window_, "Cover");
  XSelectInput(display, window_, ButtonPressMask);
  XSizeHints hints{};
  hints.flags = USPosition | USSize;
  hints.x = area.x;
  hints.y = area.y;
  hints.width = area.width;
  hints.height = area.height;
  XSetWMNormalHints(display, window_, &hints);
  XSync(display, False);
}

CoverWindow::~CoverWindow() {
  XDestroyWindow(display_, window_);
  XSync(display_, False);
}

void CoverWindow::Map() {
  XMapRaised(display_, window_);
  XSync(display_, False);
  if (!WaitUntil([&] { return Viewable(display_, window_); }, kEffectTimeout)) {
    throw std::runtime_error("the cover window did not show");
  }
  // Drawn as well as filled with its background: KWin's Wayland session shows an X
  // window only once it has drawn on it, and the X server's own background fill is
  // no drawing.
  const unsigned long pixel = (static_cast<unsigned long>(colour_.r) << 16) |
                              (static_cast<unsigned long>(colour_.g) << 8) | colour_.b;
  GC gc = XCreateGC(display_, window_, 0, nullptr);
  XSetForeground(display_, gc, pixel);
  XWindowAttributes attributes{};
  XGetWindowAttributes(display_, window_, &attributes);
  XFillRectangle(display_, window_, gc, 0, 0, static_cast<unsigned>(attributes.width),
                 static_cast<unsigned>(attributes.height));
  XFreeGC(display_, gc);
  XSync(display_, False);
}

bool CoverWindow::Pressed() {
  XEvent event{};
  bool pressed = false;
  while (XCheckWindowEvent(display_, window_, ButtonPressMask, &event)) {
    pressed = true;
  }
  return pressed;
}

void CoverWindow::Unmap() {
  XUnmapWindow(display_, window_);
  XSync(display_, False);
  // The window itself is unmapped at once, but a window manager's frame stays on the
  // screen, taking clicks, until the manager has seen the unmap and withdrawn it.
  if (!WaitUntil([&] { return !Viewable(display_, TopLevelOf(display_, window_)); },
                 kEffectTimeout)) {
    throw std::runtime_error("the cover window's frame stayed on the screen");
  }
}

void CoverWindow::Activate() {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // a pager or task bar asks, as the user's click there
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, DefaultRootWindow(display_), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XRaiseWindow(display_, window_);
  XSync(display_, False);
  if (!WaitUntil([&] { return ActiveWindow(display_) == window_; }, kEffectTimeout)) {
    throw std::runtime_error("the window manager did not activate the cover window");
  }
}

}  // namespace tavorin::support
