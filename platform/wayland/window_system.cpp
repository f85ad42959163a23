/*
 * Turns TAVORIN_WINDOW_SYSTEM and one connection attempt into a choice; a failed attempt is a
 * problem only when Wayland was asked for by name, and otherwise falls back to X11.
 */
#include "platform/wayland/window_system.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace tavorin::wayland {

WindowSystemChoice ChooseWindowSystem() {
  const char* asked = std::getenv("TAVORIN_WINDOW_SYSTEM");
  const std::string_view wanted = asked != nullptr ? asked : "";
  WindowSystemChoice choice;
  // Returns before WithLayerShell runs, so asking for x11 opens no Wayland connection here.
  if (wanted == "x11") {
    return choice;
  }
  if (!wanted.empty() && wanted != "wayland") {
    std::fprintf(stderr,
                 "Tavorin does not know the window system \"%.40s\" (TAVORIN_WINDOW_SYSTEM is x11 "
                 "or wayland); it chooses one itself.\n",
                 asked);
  }
  choice.layerShell = Connection::WithLayerShell();
  if (!choice.layerShell && wanted == "wayland") {
    choice.problem =
        "Tavorin cannot start on Wayland: no Wayland compositor that offers the layer shell "
        "answers at WAYLAND_DISPLAY. Unset TAVORIN_WINDOW_SYSTEM to run through X11.";
  }
  return choice;
}

}  // namespace tavorin::wayland
