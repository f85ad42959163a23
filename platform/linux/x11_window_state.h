// The window manager hints Qt has no API for, through Xlib on the window's own
// display connection: keep-above and no task-bar or pager entry (_NET_WM_STATE).
#pragma once

#include <cstdint>

namespace tavorin::linux {

// True when the program runs on an X server (not on Wayland directly or offscreen).
bool OnX11();

// Before the window is mapped, the client sets _NET_WM_STATE itself: skip the
// task bar and the pager, and keep above when `above`.
void SetInitialWindowState(std::uintptr_t window, bool above);

// On a mapped window the window manager owns the property: ask it to add or remove
// keep-above.
void RequestKeepAbove(std::uintptr_t window, bool above);

}  // namespace tavorin::linux
