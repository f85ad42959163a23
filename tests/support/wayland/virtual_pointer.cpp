// A pointer for a wlroots compositor that has none (sway headless): a virtual pointer
// device (zwlr_virtual_pointer_manager_v1) driven by lines read from a named pipe,
//   move X Y     to the layout's logical pixel (X, Y)
//   down N | up N   button N (1 left, 2 middle, 3 right) goes down or up
// each sent and answered by the compositor before the next line is read; "done" is
// written to the answer file after every line, so a test knows it has arrived.
#include <linux/input-event-codes.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include <wayland-client.h>

#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

zwlr_virtual_pointer_manager_v1* manager = nullptr;
wl_seat* seat = nullptr;

void Global(void* /*data*/, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t /*version*/) {
  if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0) {
    manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
        wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && seat == nullptr) {
    seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  }
}

void GlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

std::uint32_t ButtonCode(int button) {
  switch (button) {
    case 2:
      return BTN_MIDDLE;
    case 3:
      return BTN_RIGHT;
    default:
      return BTN_LEFT;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s COMMAND-PIPE ANSWER-FILE WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  const std::uint32_t width = static_cast<std::uint32_t>(std::atoi(argv[3]));
  const std::uint32_t height = static_cast<std::uint32_t>(std::atoi(argv[4]));
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "no Wayland display\n");
    return 1;
  }
  static constexpr wl_registry_listener kListener{Global, GlobalRemove};
  wl_registry_add_listener(wl_display_get_registry(display), &kListener, nullptr);
  wl_display_roundtrip(display);
  if (manager == nullptr) {
    std::fprintf(stderr, "the compositor offers no virtual pointers\n");
    return 1;
  }
  zwlr_virtual_pointer_v1* pointer =
      zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
  wl_display_roundtrip(display);
  std::uint32_t time = 1;
  std::ofstream(argv[2], std::ios::trunc) << "ready\n";
  // Opened for writing too, so the pipe never reads as ended between two writers: a line
  // written as the last writer closed would be lost with the reading end.
  std::FILE* commands = std::fopen(argv[1], "r+");
  if (commands == nullptr) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, commands) != nullptr) {
    {
      const std::string line(buffer);
      std::istringstream words(line);
      std::string verb;
      words >> verb;
      time += 10;
      if (verb == "move") {
        std::uint32_t x = 0, y = 0;
        words >> x >> y;
        zwlr_virtual_pointer_v1_motion_absolute(pointer, time, x, y, width, height);
      } else if (verb == "down" || verb == "up") {
        int button = 1;
        words >> button;
        zwlr_virtual_pointer_v1_button(
            pointer, time, ButtonCode(button),
            verb == "down" ? WL_POINTER_BUTTON_STATE_PRESSED : WL_POINTER_BUTTON_STATE_RELEASED);
      } else if (verb == "quit") {
        zwlr_virtual_pointer_v1_destroy(pointer);
        wl_display_roundtrip(display);
        wl_display_disconnect(display);
        return 0;
      } else {
        continue;
      }
      zwlr_virtual_pointer_v1_frame(pointer);
      if (wl_display_roundtrip(display) < 0) {
        return 1;
      }
      std::ofstream(argv[2], std::ios::app) << "done\n";
    }
  }
}
