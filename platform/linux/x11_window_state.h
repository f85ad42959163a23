// The window manager hints Qt has no API for, through Xlib on the window's own
// display connection: keep-above and no task-bar or pager entry (_NET_WM_STATE),
// the place as the user's, and the frame a window manager put around a window.
#pragma once

#include <QMargins>
#include <QPoint>

#include <cstdint>
#include <optional>

namespace tavorin::qt_linux {

// True when the program runs on an X server (not on Wayland directly or offscreen).
bool OnX11();

// Whether a window manager runs and says so (_NET_SUPPORTING_WM_CHECK): one that
// answers requests about mapped windows.
bool WindowManagerRuns();

// Before the window is mapped, the client sets _NET_WM_STATE itself: skip the
// task bar and the pager, and keep above when `above`.
void SetInitialWindowState(std::uintptr_t window, bool above);

// On a mapped window the window manager owns the property: ask it to add or remove
// keep-above.
void RequestKeepAbove(std::uintptr_t window, bool above);

// Whether the window manager leaves a window that quits the keep-above band over the
// window the user works in, and raises that one on no click into it: Mutter, GNOME
// Shell and Metacity, whose clicks into the active window never reach them, and KWin.
// Others raise a window clicked into, and keep the clock's place in the stack as before.
bool LeaverStaysOverTheActiveWindow();

// Restacks the mapped window right below the window the user works in
// (_NET_ACTIVE_WINDOW), as a direct user action (_NET_RESTACK_WINDOW from a pager).
// False when the window manager offers no restacking or no other window is active.
bool RestackBelowActiveWindow(std::uintptr_t window);

// The window the window manager names as the one the user works in
// (_NET_ACTIVE_WINDOW); 0 for none.
std::uintptr_t ActiveWindow();

// Takes the unmapped window out of the program's window group (WM_HINTS' group and
// WM_CLIENT_LEADER), so a window manager stacks it on its own: xfwm4 raises a group
// together, and a keep-above window of the group with it into the normal band.
void LeaveProgramGroup(std::uintptr_t window);

// The atom of _NET_WM_STATE, as property events name it.
std::uint32_t StateAtom();

// Whether the window manager holds the window in the keep-above band now.
bool HasKeepAbove(std::uintptr_t window);

// Marks the window's place in WM_NORMAL_HINTS as chosen by the user and the program
// (USPosition and PPosition), so window managers keep it instead of placing the
// window by their own rules.
void MarkPositionAsChosen(std::uintptr_t window);

// Asks compositors to draw no shadow for the window: a shadow follows the window's
// rectangle, not its shape, and would darken the desktop around the face. picom
// reads _COMPTON_SHADOW on the outermost window, so it goes on the window manager's
// frame too, once the window is mapped in it. xcompmgr -c draws none for a window
// with alpha, but keeps a shadow it made while the window was unmapped (a frame is
// sized before it is mapped) until the window's opacity changes: a full opacity is
// written there too, which changes nothing else.
void MarkWithoutShadow(std::uintptr_t window);

// The frame the window manager will draw around the unmapped window, as it estimates
// when asked (_NET_REQUEST_FRAME_EXTENTS); none when it gives no estimate in a moment.
QMargins EstimatedFrame(std::uintptr_t window);

// Where the window's client area stands on the screen now.
QPoint ClientCorner(std::uintptr_t window);

// Whether the X server is XWayland: a Wayland compositor's X programs, whose pointer
// places mid-move mix the window's place from before and after a step.
bool OnXWayland();

// The pointer as the X server has it now: where on the screen, and whether its left
// button is down.
struct PointerNow {
  QPoint onScreen;
  bool leftDown = false;
};
PointerNow QueryPointer();

// The frame the window manager drew around the mapped window, as it says
// (_NET_FRAME_EXTENTS), or else as its frame window stands around it (no margins when
// the window has no frame). Nothing while neither is known yet: a window manager may
// map the client in a frame it has not sized or placed (KWin) and say the extents
// only later.
std::optional<QMargins> FrameAround(std::uintptr_t window);

// The atom of _NET_FRAME_EXTENTS, as property events name it.
std::uint32_t FrameExtentsAtom();

}  // namespace tavorin::qt_linux
