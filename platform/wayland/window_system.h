// Which window system the Linux clock draws on, chosen once as it starts: the Wayland
// layer shell where the compositor offers it, X11 otherwise (XWayland on a Wayland
// session without it, GNOME's; an X11 session). TAVORIN_WINDOW_SYSTEM=x11 or =wayland
// makes the choice instead.
#pragma once

#include <memory>
#include <string>

#include "platform/wayland/wayland_connection.h"

namespace tavorin::wayland {

struct WindowSystemChoice {
  // Set: the layer shell, on this connection. Unset: X11.
  std::unique_ptr<Connection> layerShell;
  // Why the clock cannot start as asked; empty when it can.
  std::string problem;
};

WindowSystemChoice ChooseWindowSystem();

}  // namespace tavorin::wayland
