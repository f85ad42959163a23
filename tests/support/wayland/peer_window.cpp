// An ordinary window of another program for the clock to stand above or under: an
// xdg_toplevel painted one colour, which turns to the other colour at each press that
// reaches it (a press that passed through the clock's see-through white).
//   tavorin_peer_window   (on WAYLAND_DISPLAY; runs until it is killed)
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <wayland-client.h>

#include "xdg-shell-client-protocol.h"

namespace {

// Binds the compositor's globals, opens a maximized toplevel and then works from event callbacks,
// where those that keep state share one Peer. A toplevel configure stores the size, the surface
// configure after it acknowledges and paints, and a pointer press flips the colour and paints
// again. Paint relies on a size having been stored first. Requests to close the window are
// ignored, so the loop ends only when dispatching fails.
constexpr std::uint32_t kFirst = 0xff2060c0;   // blue
// Both colours have alpha 0xff, so nothing behind the window shows through; here red is 0xc0,
// green 0x40 and blue 0x20.
constexpr std::uint32_t kSecond = 0xffc04020;  // red

// Lives in main for the whole run, as the listeners hold its address. A global the compositor does
// not announce stays null; only the seat may be missing.
struct Peer {
  wl_compositor* compositor = nullptr;
  wl_shm* shm = nullptr;
  xdg_wm_base* base = nullptr;
  wl_seat* seat = nullptr;
  wl_surface* surface = nullptr;
  int width = 0, height = 0;
  bool second = false;
  bool configured = false;
};

// Called for each announced global during main's roundtrip. Binding at version 1 keeps events
// added in later versions from being sent.
void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
            std::uint32_t /*version*/) {
  auto* peer = static_cast<Peer*>(data);
  if (std::strcmp(interface, wl_compositor_interface.name) == 0) {
    peer->compositor =
        static_cast<wl_compositor*>(wl_registry_bind(registry, name, &wl_compositor_interface, 1));
  } else if (std::strcmp(interface, wl_shm_interface.name) == 0) {
    peer->shm = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
  } else if (std::strcmp(interface, xdg_wm_base_interface.name) == 0) {
    peer->base =
        static_cast<xdg_wm_base*>(wl_registry_bind(registry, name, &xdg_wm_base_interface, 1));
  } else if (std::strcmp(interface, wl_seat_interface.name) == 0 && peer->seat == nullptr) {
    // The first seat wins; a later one fails the null test above and stays unbound.
    peer->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
  }
}
void GlobalRemove(void* /*data*/, wl_registry* /*registry*/, std::uint32_t /*name*/) {}

// Makes a new buffer at each call, so pixels the compositor may still be reading are not
// overwritten.
void Paint(Peer& peer) {
  // Four bytes a pixel, rows unpadded: 640 by 480 gives a stride of 2560 and a size of 1228800.
  const int stride = peer.width * 4;
  const int size = stride * peer.height;
  const int fd = memfd_create("peer", MFD_CLOEXEC);
  // A new memfd is empty; without a length, writing through the mapping would raise SIGBUS.
  if (fd < 0 || ftruncate(fd, size) != 0) {
    return;
  }
  auto* pixels =
      static_cast<std::uint32_t*>(mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0));
  for (int i = 0; i < peer.width * peer.height; ++i) {
    pixels[i] = peer.second ? kSecond : kFirst;
  }
  munmap(pixels, size);
  wl_shm_pool* pool = wl_shm_create_pool(peer.shm, fd, size);
  wl_buffer* buffer =
      wl_shm_pool_create_buffer(pool, 0, peer.width, peer.height, stride, WL_SHM_FORMAT_ARGB8888);
  // The buffer keeps the pool's memory alive, and libwayland duplicated the descriptor when it
  // queued the request, so both can go now.
  wl_shm_pool_destroy(pool);
  close(fd);
  wl_surface_attach(peer.surface, buffer, 0, 0);
  wl_surface_damage(peer.surface, 0, 0, peer.width, peer.height);
  wl_surface_commit(peer.surface);
}

void Ping(void* /*data*/, xdg_wm_base* base, std::uint32_t serial) {
  xdg_wm_base_pong(base, serial);
}

void SurfaceConfigure(void* data, xdg_surface* surface, std::uint32_t serial) {
  auto* peer = static_cast<Peer*>(data);
  // The acknowledgement must come before the commit in Paint that answers this configure.
  xdg_surface_ack_configure(surface, serial);
  peer->configured = true;
  Paint(*peer);
}

void ToplevelConfigure(void* data, xdg_toplevel* /*toplevel*/, std::int32_t width,
                       std::int32_t height, wl_array* /*states*/) {
  auto* peer = static_cast<Peer*>(data);
  // Zero leaves that dimension to the client: 0 by 600 becomes 640 by 600.
  peer->width = width > 0 ? width : 640;
  peer->height = height > 0 ? height : 480;
}
void ToplevelClose(void* /*data*/, xdg_toplevel* /*toplevel*/) {}
void ToplevelBounds(void* /*data*/, xdg_toplevel* /*toplevel*/, std::int32_t /*w*/,
                    std::int32_t /*h*/) {}

// Empty handlers still fill their slots, because libwayland aborts when an event meets a null one.
void Enter(void*, wl_pointer*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t) {}
void Leave(void*, wl_pointer*, std::uint32_t, wl_surface*) {}
void Motion(void*, wl_pointer*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
void Button(void* data, wl_pointer* /*pointer*/, std::uint32_t /*serial*/, std::uint32_t /*time*/,
            std::uint32_t /*button*/, std::uint32_t state) {
  auto* peer = static_cast<Peer*>(data);
  // Releases are skipped, so a full click changes the colour once.
  if (state == WL_POINTER_BUTTON_STATE_PRESSED) {
    peer->second = !peer->second;
    Paint(*peer);
  }
}
void Axis(void*, wl_pointer*, std::uint32_t, std::uint32_t, wl_fixed_t) {}
void Frame(void*, wl_pointer*) {}
void AxisSource(void*, wl_pointer*, std::uint32_t) {}
void AxisStop(void*, wl_pointer*, std::uint32_t, std::uint32_t) {}
void AxisDiscrete(void*, wl_pointer*, std::uint32_t, std::int32_t) {}
void Capabilities(void*, xdg_toplevel*, wl_array*) {}

}  // namespace

int main() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) {
    return 1;
  }
  Peer peer;
  static constexpr wl_registry_listener kRegistry{Global, GlobalRemove};
  wl_registry_add_listener(wl_display_get_registry(display), &kRegistry, &peer);
  wl_display_roundtrip(display);
  if (peer.compositor == nullptr || peer.shm == nullptr || peer.base == nullptr) {
    return 1;
  }
  static constexpr xdg_wm_base_listener kBase{Ping};
  xdg_wm_base_add_listener(peer.base, &kBase, nullptr);
  if (peer.seat != nullptr) {
    // Slots follow the protocol's event order; the last two events share a signature, hence one
    // handler.
    static constexpr wl_pointer_listener kPointer{Enter,        Leave,       Motion,     Button,
                                                  Axis,         Frame,       AxisSource, AxisStop,
                                                  AxisDiscrete, AxisDiscrete};
    wl_pointer_add_listener(wl_seat_get_pointer(peer.seat), &kPointer, &peer);
  }
  peer.surface = wl_compositor_create_surface(peer.compositor);
  xdg_surface* surface = xdg_wm_base_get_xdg_surface(peer.base, peer.surface);
  static constexpr xdg_surface_listener kSurface{SurfaceConfigure};
  xdg_surface_add_listener(surface, &kSurface, &peer);
  xdg_toplevel* toplevel = xdg_surface_get_toplevel(surface);
  static constexpr xdg_toplevel_listener kToplevel{ToplevelConfigure, ToplevelClose, ToplevelBounds,
                                                   Capabilities};
  xdg_toplevel_add_listener(toplevel, &kToplevel, &peer);
  xdg_toplevel_set_title(toplevel, "peer");
  // As large as the desktop lets it be (sway tiles it so anyway); not full-screen, which
  // compositors put above every layer.
  xdg_toplevel_set_maximized(toplevel);
  // xdg-shell wants a first commit without a buffer; the compositor answers it with the configure
  // that leads to the first Paint.
  wl_surface_commit(peer.surface);
  while (wl_display_dispatch(display) >= 0) {
  }
  return 0;
}
