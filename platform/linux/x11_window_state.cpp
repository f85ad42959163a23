/*
 * Talks to the X server and its window manager over the display connection Qt already holds, which
 * each function here fetches anew through XDisplay() and checks for null before using it.
 * Properties of 32-bit items are read through Items(), while wishes a window manager must grant go
 * to the root window as client messages that bring no reply. No state is kept between calls, so
 * each answer comes from the server as it stands then. Xlib buffers what it sends, so the
 * functions that write a property or send a message end that step with XFlush or XSync.
 */
#include "platform/linux/x11_window_state.h"

#include <QGuiApplication>
#include <QInputDevice>
// Xlib last: its macros (None, Bool, Status...) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace tavorin::qt_linux {

namespace {

// Qt gives this interface only when it runs on its X11 platform plugin, so null means another
// platform. The QGuiApplication must exist before any function here is called.
Display* XDisplay() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

// With False the server creates an atom it does not know yet, so a name no program has used still
// gives a usable atom instead of None.
Atom Intern(Display* display, const char* name) { return XInternAtom(display, name, False); }

// The 32-bit items of a property, up to `most`; empty when it is missing or of another
// type.
std::vector<unsigned long> Items(Display* display, Window window, const char* property, Atom type,
                                 long most = 64) {
  Atom actualType = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> items;
  // `most` counts 32-bit units, so the default reads at most 256 bytes. A longer property is cut
  // there, and callers that expect a long list must pass a larger limit.
  if (XGetWindowProperty(display, window, Intern(display, property), 0, most, False, type,
                         &actualType, &format, &count, &remaining, &data) == Success &&
      data != nullptr) {
    if (actualType == type && format == 32) {
      // Xlib hands 32-bit items over as longs.
      const auto* values = reinterpret_cast<const unsigned long*>(data);
      // Where a long has 64 bits, each 32-bit item still takes a whole long in this buffer.
      // Reading it through a 32-bit pointer would give padding as every second item.
      items.assign(values, values + count);
    }
    // The buffer belongs to Xlib and has to be freed on a type mismatch too; the items were copied
    // before this.
    XFree(data);
  }
  return items;
}

// The event names the window but is sent to the root with the substructure masks, because that is
// where a window manager listens. It may ignore the request; HasKeepAbove() reads what came of it.
void SendStateRequest(Display* display, Window window, bool add) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = Intern(display, "_NET_WM_STATE");
  event.xclient.format = 32;
  event.xclient.data.l[0] = add ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
  event.xclient.data.l[1] = static_cast<long>(Intern(display, "_NET_WM_STATE_ABOVE"));
  // One message can change two states at once; 0 says there is no second one.
  event.xclient.data.l[2] = 0;
  event.xclient.data.l[3] = 1;  // a normal application asks
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

// The window's ancestor right below the root: a window manager's frame, or the
// window itself.
Window TopLevelOf(Display* display, Window window) {
  // Climbs one parent at a time. For a client inside a frame inside the root, the first pass moves
  // to the frame and the second finds the root as its parent and returns the frame. If a query
  // fails, the last window reached is the answer.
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
    if (parent == root || parent == 0) {
      return current;
    }
    current = parent;
  }
}

}  // namespace

bool OnX11() { return XDisplay() != nullptr; }

bool WindowManagerRuns() {
  Display* display = XDisplay();
  if (display == nullptr) {
    return false;
  }
  const std::vector<unsigned long> check =
      Items(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  // Window id 0 names no window, so a property holding it counts as no window manager.
  return check.size() == 1 && check.front() != 0;
}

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
  // Replaces the whole list, so states set on the window earlier are gone: two atoms are written,
  // or three with `above`. Format 32 data must be handed over as longs, which Atom is.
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
  SendStateRequest(display, static_cast<Window>(window), above);
  XFlush(display);
}

bool LeaverStaysOverTheActiveWindow() {
  Display* display = XDisplay();
  if (display == nullptr) {
    return false;
  }
  const std::vector<unsigned long> check =
      Items(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
  if (check.size() != 1) {
    return false;
  }
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::string name;
  // The root property leads to the window manager's own check window, and that one carries the
  // name. Items() cannot read it, since text comes as 8-bit items.
  if (XGetWindowProperty(display, static_cast<Window>(check.front()),
                         Intern(display, "_NET_WM_NAME"), 0, 64, False,
                         Intern(display, "UTF8_STRING"), &type, &format, &count, &remaining,
                         &data) == Success &&
      data != nullptr) {
    // In format 8 `count` is the length in bytes. A missing name leaves the string empty, which
    // matches none of the names below.
    if (format == 8) {
      name.assign(reinterpret_cast<const char*>(data), count);
    }
    XFree(data);
  }
  // The whole name must match, letter case included; a longer name that merely contains one of
  // these gives false.
  return name == "Mutter" || name == "GNOME Shell" || name == "Metacity" || name == "KWin";
}

std::uintptr_t ActiveWindow() {
  Display* display = XDisplay();
  if (display == nullptr) {
    return 0;
  }
  const std::vector<unsigned long> active =
      Items(display, DefaultRootWindow(display), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  return active.size() == 1 ? static_cast<std::uintptr_t>(active.front()) : 0;
}

bool RestackBelowActiveWindow(std::uintptr_t window) {
  Display* display = XDisplay();
  if (display == nullptr) {
    return false;
  }
  const Window root = DefaultRootWindow(display);
  // Every hint the window manager offers: Mutter's list runs past a hundred.
  const std::vector<unsigned long> supported =
      Items(display, root, "_NET_SUPPORTED", XA_ATOM, 4096);
  const Atom restack = Intern(display, "_NET_RESTACK_WINDOW");
  const std::vector<unsigned long> active = Items(display, root, "_NET_ACTIVE_WINDOW", XA_WINDOW);
  const auto client = static_cast<Window>(window);
  // The size is tested before front(), which an empty list does not allow. A window cannot go
  // below itself, so being the active one also ends it here.
  if (std::find(supported.begin(), supported.end(), restack) == supported.end() ||
      active.size() != 1 || active.front() == 0 || active.front() == client) {
    return false;
  }
  // A window manager may name a window that is gone or no longer shows (openbox keeps
  // a destroyed one as active): a place below it is no place.
  XWindowAttributes attributes{};
  // IsViewable needs the window and all its ancestors mapped, so a window whose frame is unmapped
  // is turned down too.
  if (XGetWindowAttributes(display, static_cast<Window>(active.front()), &attributes) == 0 ||
      attributes.map_state != IsViewable) {
    return false;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = client;
  event.xclient.message_type = restack;
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // a pager's request: the press on the face is the user's
  // The sibling to stack against; the next field says on which side of it.
  event.xclient.data.l[1] = static_cast<long>(active.front());
  event.xclient.data.l[2] = Below;
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(display);
  // True means the request was sent, not that the window has moved in the stack.
  return true;
}

void LeaveProgramGroup(std::uintptr_t window) {
  Display* display = XDisplay();
  if (display == nullptr) {
    return;
  }
  const auto client = static_cast<Window>(window);
  // Reading the hints first keeps the others, such as the input and icon hints, when they are
  // written back. A window without hints has no group there to leave.
  if (XWMHints* hints = XGetWMHints(display, client); hints != nullptr) {
    // The flag decides whether the group field counts, so clearing it is what takes the window
    // out.
    hints->flags &= ~WindowGroupHint;
    hints->window_group = 0;
    XSetWMHints(display, client, hints);
    XFree(hints);
  }
  XDeleteProperty(display, client, Intern(display, "WM_CLIENT_LEADER"));
  XFlush(display);
}

std::uint32_t StateAtom() {
  Display* display = XDisplay();
  // Atoms fit in 29 bits, so the narrowing loses nothing, and 0 is never a real atom.
  return display != nullptr ? static_cast<std::uint32_t>(Intern(display, "_NET_WM_STATE")) : 0;
}

bool HasKeepAbove(std::uintptr_t window) {
  Display* display = XDisplay();
  if (display == nullptr) {
    return false;
  }
  const std::vector<unsigned long> states =
      Items(display, static_cast<Window>(window), "_NET_WM_STATE", XA_ATOM);
  return std::find(states.begin(), states.end(), Intern(display, "_NET_WM_STATE_ABOVE")) !=
         states.end();
}

void MarkPositionAsChosen(std::uintptr_t window) {
  Display* display = XDisplay();
  if (display == nullptr) {
    return;
  }
  XSizeHints* hints = XAllocSizeHints();
  if (hints == nullptr) {
    return;
  }
  long supplied = 0;
  // The existing hints are read and only two flags added, so size limits set earlier survive. When
  // the window has no such hints, nothing is written.
  if (XGetWMNormalHints(display, static_cast<Window>(window), hints, &supplied) != 0) {
    hints->flags |= USPosition | PPosition;
    XSetWMNormalHints(display, static_cast<Window>(window), hints);
    XFlush(display);
  }
  XFree(hints);
}

void MarkWithoutShadow(std::uintptr_t window) {
  Display* display = XDisplay();
  if (display == nullptr) {
    return;
  }
  const auto client = static_cast<Window>(window);
  const unsigned long none = 0;
  const unsigned long opaque = 0xffffffff;
  // Before a window manager has framed the window, both entries are the client itself, and the
  // second round only writes the same values again.
  for (const Window marked : {client, TopLevelOf(display, client)}) {
    XChangeProperty(display, marked, Intern(display, "_COMPTON_SHADOW"), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&none), 1);
    XChangeProperty(display, marked, Intern(display, "_NET_WM_WINDOW_OPACITY"), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&opaque), 1);
  }
  XFlush(display);
}

QMargins EstimatedFrame(std::uintptr_t window) {
  Display* display = XDisplay();
  if (display == nullptr) {
    return {};
  }
  const auto client = static_cast<Window>(window);
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = client;
  event.xclient.message_type = Intern(display, "_NET_REQUEST_FRAME_EXTENTS");
  event.xclient.format = 32;
  XSendEvent(display, DefaultRootWindow(display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  // Waits until the server has handled the message, but not for the window manager's answer, hence
  // the polling below. False leaves queued events in place for Qt.
  XSync(display, False);
  // The window manager answers with the property, on its own time; one that does not
  // support the request never does.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
  // Blocks the calling thread for about 300 ms at worst. The property is read before the deadline
  // is tested, so an answer already there returns without a sleep.
  while (true) {
    const std::vector<unsigned long> extents =
        Items(display, client, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    if (extents.size() == 4) {  // left, right, top, bottom
      // QMargins takes left, top, right, bottom, so the middle two swap: extents 4, 6, 28, 5
      // become QMargins(4, 28, 6, 5).
      return {static_cast<int>(extents[0]), static_cast<int>(extents[2]),
              static_cast<int>(extents[1]), static_cast<int>(extents[3])};
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return {};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

QPoint ClientCorner(std::uintptr_t window) {
  Display* display = XDisplay();
  int x = 0, y = 0;
  Window child = 0;
  if (display != nullptr) {
    // Translates the client's own (0, 0) to root coordinates, so a frame around it is not counted
    // in. Without a display the result stays (0, 0).
    XTranslateCoordinates(display, static_cast<Window>(window), DefaultRootWindow(display), 0, 0,
                          &x, &y, &child);
  }
  return {x, y};
}

bool OnXWayland() {
  Display* display = XDisplay();
  int opcode = 0, event = 0, error = 0;
  if (display != nullptr && XQueryExtension(display, "XWAYLAND", &opcode, &event, &error)) {
    return true;  // newer XWayland names itself
  }
  // Older ones (22.1) only by their input devices ("xwayland-pointer:13").
  const QList<const QInputDevice*> devices = QInputDevice::devices();
  return std::any_of(devices.begin(), devices.end(), [](const QInputDevice* device) {
    return device->name().startsWith(QLatin1String("xwayland-"));
  });
}

PointerNow QueryPointer() {
  Display* display = XDisplay();
  PointerNow now;
  if (display == nullptr) {
    return now;
  }
  Window root = 0, child = 0;
  int x = 0, y = 0, inRootX = 0, inRootY = 0;
  unsigned int mask = 0;
  // Asked relative to the root window, so x and y are already screen coordinates. The call fails
  // when the pointer is on another X screen, and the default, (0, 0) with no button down, is
  // returned.
  if (XQueryPointer(display, DefaultRootWindow(display), &root, &child, &x, &y, &inRootX, &inRootY,
                    &mask)) {
    now = PointerNow{QPoint(x, y), (mask & Button1Mask) != 0};
  }
  return now;
}

std::uint32_t FrameExtentsAtom() {
  Display* display = XDisplay();
  return display != nullptr ? static_cast<std::uint32_t>(Intern(display, "_NET_FRAME_EXTENTS")) : 0;
}

std::optional<QMargins> FrameAround(std::uintptr_t window) {
  Display* display = XDisplay();
  if (display == nullptr) {
    // Zero margins, not an empty optional: without X there is no frame to wait for.
    return QMargins();
  }
  const auto client = static_cast<Window>(window);
  const std::vector<unsigned long> extents =
      Items(display, client, "_NET_FRAME_EXTENTS", XA_CARDINAL);
  if (extents.size() == 4) {  // left, right, top, bottom
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]),
                    static_cast<int>(extents[1]), static_cast<int>(extents[3]));
  }
  const Window frame = TopLevelOf(display, client);
  Window root = 0, child = 0;
  int frameX = 0, frameY = 0, clientX = 0, clientY = 0;
  unsigned frameWidth = 0, frameHeight = 0, border = 0, depth = 0;
  XWindowAttributes attributes{};
  if (frame == client) {
    return QMargins();
  }
  // The frame's parent is the root, so its position and the client's translated corner share one
  // coordinate system. If any of the three calls fails, the frame counts as not known yet.
  if (XGetGeometry(display, frame, &root, &frameX, &frameY, &frameWidth, &frameHeight, &border,
                   &depth) == 0 ||
      XGetWindowAttributes(display, client, &attributes) == 0 ||
      XTranslateCoordinates(display, client, root, 0, 0, &clientX, &clientY, &child) == 0) {
    return std::nullopt;
  }
  // X leaves the border out of a window's width and height, while its position is the border's
  // outer corner, so both borders are added.
  const int outerWidth = static_cast<int>(frameWidth + 2 * border);
  const int outerHeight = static_cast<int>(frameHeight + 2 * border);
  // A frame at (100, 50) of 210 by 140 with border 1 is 212 by 142 outside. With a client of 200
  // by 110 at (105, 75), left is 5, top 25, right 100 + 212 - 105 - 200 = 7 and bottom 50 + 142 -
  // 75 - 110 = 7.
  const QMargins margins(clientX - frameX, clientY - frameY,
                         frameX + outerWidth - clientX - attributes.width,
                         frameY + outerHeight - clientY - attributes.height);
  // A frame that does not yet hold the client is still being made.
  if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0) {
    return std::nullopt;
  }
  return margins;
}

}  // namespace tavorin::qt_linux
