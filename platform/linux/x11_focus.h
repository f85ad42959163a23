// The keyboard focus moved on the user's request, through Xlib on Qt's own display
// connection: which window has it now, and a request that gives it to a window, the
// way a task bar asks (_NET_ACTIVE_WINDOW from a pager: the user asked, so no
// focus-stealing rule holds it back). Without a window manager the focus is set directly.
#pragma once

#include <cstdint>

namespace tavorin::qt_linux {

// The window that holds the focus now: the window manager's active window, or X's own
// focus without one; 0 for none.
std::uintptr_t FocusedWindow();

// Gives `window` the focus, if it still shows; false when it is gone or unmapped.
bool GiveFocusTo(std::uintptr_t window);

}  // namespace tavorin::qt_linux
