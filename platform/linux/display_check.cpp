/*
 * Tries the display named by DISPLAY once and reports either a message for the user or the
 * server's resource string. An empty problem means success; resources may still be unset then,
 * when the server holds none. The connection is closed again before the result is returned.
 */
#include "platform/linux/display_check.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace tavorin::qt_linux {

namespace {

bool IsSet(const char* value) { return value != nullptr && value[0] != '\0'; }

}  // namespace

X11DisplayCheck CheckX11Display() {
  const char* display = std::getenv("DISPLAY");
  if (!IsSet(display)) {
    // DISPLAY is unset or empty in both cases here; a non-empty WAYLAND_DISPLAY only picks the
    // advice, turning XWayland on rather than finding a graphical session.
    if (IsSet(std::getenv("WAYLAND_DISPLAY"))) {
      return {
          "Tavorin needs X11 (XWayland) to place itself and stay above other windows where "
          "the compositor offers no layer shell, and this Wayland session offers none: "
          "DISPLAY is not set. Turn XWayland on in your compositor (GNOME and KDE Plasma start "
          "it by themselves; weston has an option for it, --xwayland), then start Tavorin from "
          "the session again, or with DISPLAY set to XWayland's display, e.g. DISPLAY=:0 "
          "tavorin. (TAVORIN_WINDOW_SYSTEM=x11 asks for X11 even where the layer shell is "
          "offered.)",
          {}};
    }
    return {
        "Tavorin needs an X11 display, and none is set (DISPLAY is empty). Start it from a "
        "graphical session, or with DISPLAY set to your X display, e.g. DISPLAY=:0 tavorin; "
        "on a Wayland desktop it runs through XWayland.",
        {}};
  }
  Display* connection = XOpenDisplay(display);
  if (connection == nullptr) {
    return {std::string("Tavorin cannot reach the X11 display DISPLAY=") + display +
                ". Check that the X server (or XWayland) runs there and that this user may use "
                "it (XAUTHORITY, xhost).",
            {}};
  }
  X11DisplayCheck reached;
  if (const char* resources = XResourceManagerString(connection); resources != nullptr) {
    // Copied into the result while the connection is open: Xlib owns this text and frees it in
    // XCloseDisplay.
    reached.resources = resources;
  }
  XCloseDisplay(connection);
  return reached;
}

}  // namespace tavorin::qt_linux
