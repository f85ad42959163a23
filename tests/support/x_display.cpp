/*
 * Talks to the X server through Xlib: reads pixels, window titles, positions and icons, and plays
 * pointer and key input through XTest. The input methods each end in Pace, which pushes the event
 * out and then waits, so a gesture is a plain sequence of calls. Lookups answer with 0, nothing or
 * an empty image when a window is gone, which relies on the error handler the constructor
 * installs. The display connection is opened there and closed by the destructor.
 */
#include "support/x_display.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <bit>
#include <memory>
#include <stdexcept>
#include <thread>
#include "support/x_window_facts.h"

namespace tavorin::support {

namespace {

// The 8-bit value of one colour channel of a TrueColor pixel.
std::uint8_t Channel(unsigned long pixel, unsigned long mask) {
  // Scales a channel of any width to 0..255; the mask must not be zero. With mask 0xf800 the shift
  // is 11 and the maximum 31, so a stored 31 gives 255 and 16 gives 131.
  const int shift = std::countr_zero(mask);
  const unsigned long value = (pixel & mask) >> shift;
  const unsigned long maximum = mask >> shift;
  return static_cast<std::uint8_t>(value * 255 / maximum);
}

// XDestroyImage is a macro, not a function to point at.
struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// Windows come and go under the test (one may be destroyed between two
// requests): a failed request is an answer here, never a reason to exit.
int IgnoreXError(Display* /*display*/, XErrorEvent* /*error*/) { return 0; }

}  // namespace

Image CaptureArea(Display* display, Rect area) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes screen{};
  XGetWindowAttributes(display, root, &screen);
  // Both edges are clamped, not the width, so an area at x -10 and 50 wide becomes 0 to 40. The
  // image's 0,0 is then the clipped corner, not the one asked for.
  const int left = std::clamp(area.x, 0, screen.width);
  const int top = std::clamp(area.y, 0, screen.height);
  const int right = std::clamp(area.x + area.width, 0, screen.width);
  const int bottom = std::clamp(area.y + area.height, 0, screen.height);
  // X answers a request for an empty rectangle with an error, so none is sent.
  if (right <= left || bottom <= top) {
    return {};
  }
  const std::unique_ptr<XImage, ImageDeleter> shot(
      XGetImage(display, root, left, top, static_cast<unsigned>(right - left),
                static_cast<unsigned>(bottom - top), AllPlanes, ZPixmap));
  if (!shot) {
    return {};
  }
  Image image(shot->width, shot->height);
  for (int y = 0; y < shot->height; ++y) {
    for (int x = 0; x < shot->width; ++x) {
      const unsigned long pixel = XGetPixel(shot.get(), x, y);
      image.Set(x, y,
                Rgb{Channel(pixel, shot->red_mask), Channel(pixel, shot->green_mask),
                    Channel(pixel, shot->blue_mask)});
    }
  }
  return image;
}

XDisplay::XDisplay(const std::string& name) : display_(XOpenDisplay(name.c_str())) {
  if (display_ == nullptr) {
    throw std::runtime_error("cannot open X display " + name);
  }
  int eventBase = 0, errorBase = 0, major = 0, minor = 0;
  if (!XTestQueryExtension(display_, &eventBase, &errorBase, &major, &minor)) {
    // The destructor does not run for an object whose constructor throws, so the connection is
    // closed by hand.
    XCloseDisplay(display_);
    throw std::runtime_error("X display " + name + " lacks XTest");
  }
  // Xlib keeps one handler for the whole process, so this covers other display connections too.
  // The default one would end the process on the first failed request.
  XSetErrorHandler(IgnoreXError);
}

XDisplay::~XDisplay() { XCloseDisplay(display_); }

Image XDisplay::Screenshot() {
  XWindowAttributes screen{};
  XGetWindowAttributes(display_, DefaultRootWindow(display_), &screen);
  Image shot = CaptureArea(display_, {0, 0, screen.width, screen.height});
  // CaptureArea reports failure as an empty image; here that becomes an exception, since a whole
  // screen is never legitimately empty.
  if (shot.pixels.empty()) {
    throw std::runtime_error("XGetImage of the root window failed");
  }
  return shot;
}

void XDisplay::Pace() {
  // XTest requests wait in Xlib's output buffer; without the sync the pause could pass before the
  // server had seen the event. False keeps incoming events queued.
  XSync(display_, False);
  std::this_thread::sleep_for(pace_);
}

void XDisplay::MoveTo(ScreenPoint point) {
  // Screen -1 means the one the pointer is on. The last argument is a delay in milliseconds, and
  // CurrentTime is 0, so the waiting is left to Pace.
  XTestFakeMotionEvent(display_, -1, point.x, point.y, CurrentTime);
  Pace();
}

void XDisplay::Press(unsigned button) {
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  Pace();
}

void XDisplay::Release(unsigned button) {
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  Pace();
}

void XDisplay::TapKey(unsigned long keysym, bool shifted) {
  // The keycode names a key, not the character on it: the keysyms for "a" and "A" usually share
  // one, so the caller must ask for Shift to get the capital. Shift goes down first and up last,
  // to enclose the whole tap. At the default pace a plain tap takes at least 80 ms, a shifted one
  // 160 ms.
  const unsigned shift = XKeysymToKeycode(display_, XK_Shift_L);
  if (shifted) {
    XTestFakeKeyEvent(display_, shift, True, CurrentTime);
    Pace();
  }
  const unsigned key = XKeysymToKeycode(display_, keysym);
  XTestFakeKeyEvent(display_, key, True, CurrentTime);
  Pace();
  XTestFakeKeyEvent(display_, key, False, CurrentTime);
  Pace();
  if (shifted) {
    XTestFakeKeyEvent(display_, shift, False, CurrentTime);
    Pace();
  }
}

unsigned long XDisplay::WindowUnderPointer() {
  Window root = 0, child = 0;
  int rootX = 0, rootY = 0, x = 0, y = 0;
  unsigned mask = 0;
  XQueryPointer(display_, DefaultRootWindow(display_), &root, &child, &rootX, &rootY, &x, &y,
                &mask);
  return child;
}

unsigned long FindTopLevelNamed(Display* display, const std::string& name) {
  Window root = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  unsigned long found = 0;
  // Looks at direct children of the root alone, so a client inside a window manager's frame is not
  // found here; ClientNamed is for that. Children come in stacking order from the bottom, so of
  // two equal titles the lower window wins.
  if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count && found == 0; ++i) {
      char* title = nullptr;
      // A window without a title, or one destroyed since the tree was read, is passed over.
      if (XFetchName(display, children[i], &title) && title != nullptr) {
        found = name == title ? children[i] : 0;
        XFree(title);
      }
    }
    XFree(children);
  }
  return found;
}

unsigned long XDisplay::TopLevelNamed(const std::string& name) {
  return FindTopLevelNamed(display_, name);
}

unsigned long XDisplay::ClientNamed(const std::string& name) {
  // The qualifier is needed: inside the class the member's name hides the free function.
  return support::ClientNamed(display_, name);
}

std::optional<ScreenPoint> XDisplay::PositionOf(unsigned long window) {
  int x = 0, y = 0;
  Window child = 0;
  // Translates the window's own 0,0 into root coordinates, which holds at any nesting depth,
  // whereas a window's attributes give its place relative to its parent.
  if (!XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child)) {
    return std::nullopt;
  }
  return ScreenPoint{x, y};
}

std::optional<IconPixels> XDisplay::WindowIcon(unsigned long window, int size) {
  const Atom property = XInternAtom(display_, "_NET_WM_ICON", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  // The length counts 32-bit units, so up to 4 MiB are read.
  if (XGetWindowProperty(display_, window, property, 0, 1 << 20, False, XA_CARDINAL, &type, &format,
                         &count, &remaining, &data) != Success ||
      data == nullptr) {
    return std::nullopt;
  }
  // Format-32 data arrives as longs: width, height, then the pixels, per picture.
  const auto* values = reinterpret_cast<const unsigned long*>(data);
  std::optional<IconPixels> icon;
  // Walks the pictures until one has the wanted size. With 16x16 and 32x32 stored, the second
  // starts at 2 + 256 = 258 and ends at 258 + 2 + 1024 = 1284, the count of longs.
  for (unsigned long at = 0; format == 32 && at + 2 <= count && !icon;) {
    const unsigned long width = values[at], height = values[at + 1];
    const unsigned long pixels = width * height;
    // A picture that claims more pixels than are left ends the walk before anything is read past
    // the data.
    if (at + 2 + pixels > count) {
      break;
    }
    if (width == static_cast<unsigned long>(size) && height == static_cast<unsigned long>(size)) {
      icon = IconPixels{size, size, {}};
      for (unsigned long i = 0; i < pixels; ++i) {
        // A long may be 64 bits wide; the ARGB value sits in its low 32.
        icon->argb.push_back(static_cast<std::uint32_t>(values[at + 2 + i]));
      }
    }
    at += 2 + pixels;
  }
  XFree(data);
  return icon;
}

}  // namespace tavorin::support
