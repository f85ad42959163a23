// What the X server holds about another client's windows, read over a connection
// of the test's own, and the few requests a desktop sends them.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

#include "support/geometry.h"

namespace tavorin::support {

// The client window titled `name`, below a window manager's frame too; 0 when none.
Window ClientNamed(Display* display, const std::string& name);
// The names of the atoms in an ATOM-list property (_NET_WM_STATE, _NET_WM_WINDOW_TYPE).
std::vector<std::string> AtomNames(Display* display, Window window, const char* property);
bool HasName(const std::vector<std::string>& names, const std::string& name);
// Whether the window is mapped and shows (its parents too).
bool Viewable(Display* display, Window window);
// The top-left corner of the window's client area on the screen.
std::optional<ScreenPoint> PositionOnScreen(Display* display, Window window);
// The window manager's active window (_NET_ACTIVE_WINDOW); 0 when it names none.
Window ActiveWindow(Display* display);
// The window that has the keyboard focus: the window manager's active window, or the
// X focus where no window manager says.
Window FocusedWindow(Display* display);
// Asks `window` to close, as a window manager's close box does.
void SendDeleteWindow(Display* display, Window window);
// Whether a window manager has announced itself on the root window.
bool WindowManagerRunning(Display* display);
// Whether a compositing manager holds the screen's _NET_WM_CM_S0 selection.
bool CompositorRunning(Display* display);
// The window's ancestor right below the root: a window manager's frame, or the window.
Window TopLevelOf(Display* display, Window window);
// The frame around the client window as the user sees it, on the screen: the client
// grown by the window manager's _NET_FRAME_EXTENTS, or else its top-level window's
// outer rectangle.
std::optional<Rect> VisibleFrame(Display* display, Window window);
// The desktop's work area (_NET_WORKAREA, the first desktop's): the screen less its
// panels; nothing when the window manager names none.
std::optional<Rect> WorkArea(Display* display);
// The desktop's scale for programs started from now on, as xrdb sets it (Xft.dpi).
void SetXftDpi(Display* display, int dotsPerInch);

}  // namespace tavorin::support
