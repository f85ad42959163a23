/*
 * Reads window titles, properties, geometry and focus from an X server through Xlib, and makes two
 * requests that change something: a close message to a window and the desktop's DPI resource. The
 * search by title walks down the window tree from the root, TopLevelOf walks up it, and
 * VisibleFrame joins PositionOnScreen, the frame extents property and TopLevelOf. The functions
 * work on the caller's connection and keep nothing between calls, so a result is a snapshot that
 * the server may already have outdated.
 */
#include "support/x_window_facts.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>

namespace tavorin::support {

namespace {

// A window without a title gives an empty string, just as one with an empty title does.
std::string Title(Display* display, Window window) {
  char* title = nullptr;
  std::string text;
  if (XFetchName(display, window, &title) != 0 && title != nullptr) {
    text = title;
    XFree(title);
  }
  return text;
}

// Searches depth first and returns the first match; a non-zero `found` stops the loop at each
// level on the way back up. The parent's own title is not compared. `depth` counts the levels
// below the children, so 0 compares the children alone and 2 covers three generations under the
// parent.
Window FindNamed(Display* display, Window parent, const std::string& name, int depth) {
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) {
    return 0;
  }
  for (unsigned i = 0; i < count && found == 0; ++i) {
    if (Title(display, children[i]) == name) {
      found = children[i];
    } else if (depth > 0) {
      found = FindNamed(display, children[i], name, depth - 1);
    }
  }
  if (children != nullptr) {
    XFree(children);
  }
  return found;
}

}  // namespace

Window ClientNamed(Display* display, const std::string& name) {
  // A client sits two levels below the root at most: in a frame, in a frame's inner window.
  return FindNamed(display, DefaultRootWindow(display), name, 2);
}

// Reads at most 64 atoms, since the length counts 32-bit units. A missing property, or one whose
// type is not ATOM, gives an empty list.
std::vector<std::string> AtomNames(Display* display, Window window, const char* property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::vector<std::string> names;
  if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 64, False,
                         XA_ATOM, &type, &format, &count, &remaining, &data) == Success &&
      data != nullptr) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      char* atomName = XGetAtomName(display, atoms[i]);
      names.emplace_back(atomName);
      XFree(atomName);
    }
    XFree(data);
  }
  return names;
}

bool HasName(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

void SendDeleteWindow(Display* display, Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers the event to the client that created the window,
  // whatever events it selected. That client decides whether to close.
  XSendEvent(display, window, False, NoEventMask, &event);
  // Nothing here waits for a reply, so without the flush the message could stay in Xlib's output
  // buffer.
  XFlush(display);
}

bool WindowManagerRunning(Display* display) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, DefaultRootWindow(display),
                     XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False), 0, 1, False,
                     XA_WINDOW, &type, &format, &count, &remaining, &data);
  if (data != nullptr) {
    XFree(data);
  }
  // The count stays 0 when the property is missing or is not of type WINDOW, and the requested
  // length of one item caps it at 1.
  return count == 1;
}

bool CompositorRunning(Display* display) {
  // The selection's name ends in the screen number, so screen 1 would ask for _NET_WM_CM_S1.
  const std::string selection = "_NET_WM_CM_S" + std::to_string(DefaultScreen(display));
  return XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False)) != 0;
}

std::optional<Rect> WorkArea(Display* display) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  XGetWindowProperty(display, DefaultRootWindow(display),
                     XInternAtom(display, "_NET_WORKAREA", False), 0, 4, False, XA_CARDINAL, &type,
                     &format, &count, &remaining, &data);
  std::optional<Rect> area;
  // The format must be checked before the cast below, and fewer than four values leave the area
  // empty.
  if (data != nullptr && format == 32 && count == 4) {
    const auto* values = reinterpret_cast<const long*>(data);  // Xlib's 32-bit items are longs
    area = Rect{static_cast<int>(values[0]), static_cast<int>(values[1]),
                static_cast<int>(values[2]), static_cast<int>(values[3])};
  }
  if (data != nullptr) {
    XFree(data);
  }
  return area;
}

Window TopLevelOf(Display* display, Window window) {
  Window current = window;
  while (true) {
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, current, &root, &parent, &children, &count) == 0) {
      return current;
    }
    if (children != nullptr) {
      XFree(children);
    }
    // A parent of 0 means that the caller passed the root itself, which is then its own answer.
    if (parent == root || parent == 0) {
      return current;
    }
    current = parent;
  }
}

std::optional<Rect> VisibleFrame(Display* display, Window window) {
  XWindowAttributes client{};
  const std::optional<ScreenPoint> corner = PositionOnScreen(display, window);
  if (!corner || XGetWindowAttributes(display, window, &client) == 0) {
    return std::nullopt;
  }
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::optional<Rect> frame;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), 0, 4,
                         False, XA_CARDINAL, &type, &format, &count, &remaining,
                         &data) == Success &&
      data != nullptr) {
    if (count == 4) {
      const auto* extents = reinterpret_cast<const long*>(data);  // left, right, top, bottom
      // A client of 400 x 300 at (100, 80) with extents 4, 4, 24, 4 gives a frame at (96, 56) of
      // 408 x 328.
      frame =
          Rect{corner->x - static_cast<int>(extents[0]), corner->y - static_cast<int>(extents[2]),
               client.width + static_cast<int>(extents[0] + extents[1]),
               client.height + static_cast<int>(extents[2] + extents[3])};
    }
    XFree(data);
  }
  if (frame) {
    return frame;
  }
  // Without usable extents the top-level window stands in. Its position is relative to the root
  // and marks the outer corner of its border, but its width and height leave the border out, hence
  // twice the border width on each axis.
  XWindowAttributes top{};
  if (XGetWindowAttributes(display, TopLevelOf(display, window), &top) == 0) {
    return std::nullopt;
  }
  return Rect{top.x, top.y, top.width + 2 * top.border_width, top.height + 2 * top.border_width};
}

void SetXftDpi(Display* display, int dotsPerInch) {
  const std::string resources = "Xft.dpi:\t" + std::to_string(dotsPerInch) + "\n";
  // Replaces the whole resource string on the root window, so any other resources held there are
  // dropped.
  XChangeProperty(display, DefaultRootWindow(display), XA_RESOURCE_MANAGER, XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                  static_cast<int>(resources.size()));
  // Waits until the server has handled the change, so a program started after this call finds the
  // new value.
  XSync(display, False);
}

bool Viewable(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

std::optional<ScreenPoint> PositionOnScreen(Display* display, Window window) {
  int x = 0, y = 0;
  Window child = 0;
  // Translating the window's own origin takes every ancestor's offset into account; the position
  // in its attributes would be relative to its parent only.
  if (XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) ==
      0) {
    return std::nullopt;
  }
  return ScreenPoint{x, y};
}

Window ActiveWindow(Display* display) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  Window active = 0;
  if (XGetWindowProperty(display, DefaultRootWindow(display),
                         XInternAtom(display, "_NET_ACTIVE_WINDOW", False), 0, 1, False, XA_WINDOW,
                         &type, &format, &count, &remaining, &data) == Success &&
      data != nullptr) {
    if (count == 1) active = *reinterpret_cast<const Window*>(data);
    XFree(data);
  }
  return active;
}

Window FocusedWindow(Display* display) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display, &focus, &revert);
  const Window active = ActiveWindow(display);
  // The fallback may be None or PointerRoot, which are not windows to query.
  return active != 0 ? active : focus;
}

}  // namespace tavorin::support
