// Whether a window manager that has announced itself handles requests yet. openbox
// names itself on the root window before its start-up is done, and the events that
// reach it until its event loop runs wait, unhandled, for the next event to arrive:
// a window mapped in that gap stays unmapped while nothing else happens on the display.
#pragma once

#include <X11/Xlib.h>

#include <chrono>

namespace tavorin::support {

// Waits until the window manager maps a window of the harness's own, asked to map at
// each look; false when it has not by `timeout`. The window is gone again on return.
bool WaitUntilWindowManagerMaps(Display* display, std::chrono::milliseconds timeout);

}  // namespace tavorin::support
