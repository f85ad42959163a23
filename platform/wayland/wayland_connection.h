// The clock's own connection to the Wayland compositor, beside Qt's: the globals it
// binds (the compositor, shared memory, the layer shell, xdg-shell for popups, the
// seat's pointer) and the outputs with their places, read from the event loop.
#pragma once

#include <QObject>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/wayland/wayland_protocols.h"

class QSocketNotifier;

namespace tavorin::wayland {

class Connection;

// One output as the compositor describes it, in its logical coordinates (the layout
// that places outputs side by side).
struct Output {
  Connection* connection = nullptr;
  std::uint32_t name = 0;  // the registry's name for it
  wl_output* output = nullptr;
  zxdg_output_v1* described = nullptr;  // its place in the layout, where xdg-output is offered
  int x = 0, y = 0;                     // logical position
  int modeWidth = 0, modeHeight = 0;    // its current mode, hardware pixels
  int scale = 1;
  bool done = false;                        // described in full at least once
  int logicalWidth = 0, logicalHeight = 0;  // from xdg-output; 0 where it says nothing
  [[nodiscard]] int LogicalWidth() const {
    return logicalWidth > 0 ? logicalWidth : modeWidth / scale;
  }
  [[nodiscard]] int LogicalHeight() const {
    return logicalHeight > 0 ? logicalHeight : modeHeight / scale;
  }
};

// How a compositor reports the pointer over a surface that moves while a button is
// held: relative to where the surface stood at the press (wlroots), or to where it
// stands now (KWin).
enum class HeldPointerOrigin { AtPress, Now };

class Connection {
 public:
  // Connects to the compositor of WAYLAND_DISPLAY and reads its globals; nothing when
  // there is none, or when it offers no layer shell.
  static std::unique_ptr<Connection> WithLayerShell();
  ~Connection();
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  // From now on the compositor's events are read and handled from the Qt event loop;
  // requests are sent as the loop goes idle.
  void RunFromEventLoop();
  // Sends what was asked; called as the loop goes idle.
  void Flush();

  [[nodiscard]] wl_display* Display() const { return display_; }
  [[nodiscard]] wl_compositor* Compositor() const { return compositor_; }
  [[nodiscard]] wl_shm* Shm() const { return shm_; }
  [[nodiscard]] zwlr_layer_shell_v1* LayerShell() const { return layerShell_; }
  [[nodiscard]] xdg_wm_base* WindowBase() const { return windowBase_; }
  [[nodiscard]] wl_pointer* Pointer() const { return pointer_; }
  [[nodiscard]] HeldPointerOrigin HeldOrigin() const { return heldOrigin_; }
  // The outputs described in full, in the order the compositor announced them.
  [[nodiscard]] std::vector<const Output*> Outputs() const;
  // The scale the face is drawn at, in percent: the outputs' highest, fractional (their
  // hardware pixels over their logical size) where the compositor can take a picture of
  // another size than its surface (wp_viewporter), else their highest integer scale.
  [[nodiscard]] int FaceScalePercent() const;
  [[nodiscard]] wp_viewporter* Viewporter() const { return viewporter_; }

  // Called when an output comes, goes or changes.
  std::function<void()> onOutputsChanged;
  // The seat's pointer came (or went): its listener is the clock's to add.
  std::function<void()> onPointerChanged;

 private:
  Connection() = default;
  static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                     std::uint32_t version);
  static void GlobalRemove(void* data, wl_registry* registry, std::uint32_t name);
  static void OutputDone(void* data, wl_output* output);
  static void SeatCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities);
  void AddOutput(std::uint32_t name, std::uint32_t version);
  // The layout's place of `output`: wl_output's own is 0,0 on wlroots.
  void DescribeInLayout(Output& output);
  void Dispatch();

  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  zwlr_layer_shell_v1* layerShell_ = nullptr;
  xdg_wm_base* windowBase_ = nullptr;
  zxdg_output_manager_v1* outputManager_ = nullptr;
  wp_viewporter* viewporter_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  HeldPointerOrigin heldOrigin_ = HeldPointerOrigin::AtPress;
  std::vector<std::unique_ptr<Output>> outputs_;
  std::unique_ptr<QSocketNotifier> notifier_;
  QObject context_;
};

}  // namespace tavorin::wayland
