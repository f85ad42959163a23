/*
 * Connects to the compositor, collects its globals, outputs and pointer, and reports changes
 * through callbacks. WithLayerShell makes two round trips: the first binds the globals, the second
 * brings the events of the objects just bound. Output events write straight into Output records,
 * which Outputs() lists once they are complete. RunFromEventLoop then ties the socket to Qt's
 * loop, with Dispatch reading events and Flush sending requests before the loop sleeps. The
 * connection and its records are listener data by raw address, so they must stay where they are.
 */
#include "platform/wayland/wayland_connection.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "pictures/display_scale.h"

namespace tavorin::wayland {

namespace {

constexpr std::uint32_t kCompositorVersion = 4;  // buffer scale and damage in buffer pixels
constexpr std::uint32_t kLayerShellVersion = 4;
constexpr std::uint32_t kSeatVersion = 5;
constexpr std::uint32_t kOutputVersion = 3;  // scale and done, without names

// The lower version wins: offered 6 and wanted 4 binds 4, offered 3 binds 3. Asking for more than
// is offered is a protocol error, and taking more than is wanted could bring events the listeners
// have no handler for.
template <typename Interface>
Interface* Bind(wl_registry* registry, std::uint32_t name, const wl_interface* interface,
                std::uint32_t offered, std::uint32_t wanted) {
  return static_cast<Interface*>(
      wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

// LayoutPosition writes the same two fields, so this place stands alone only where the compositor
// describes no layout.
void OutputGeometry(void* data, wl_output* /*output*/, std::int32_t x, std::int32_t y,
                    std::int32_t /*width*/, std::int32_t /*height*/, std::int32_t /*subpixel*/,
                    const char* /*make*/, const char* /*model*/, std::int32_t /*transform*/) {
  auto* output = static_cast<Output*>(data);
  output->x = x;
  output->y = y;
}

void OutputMode(void* data, wl_output* /*output*/, std::uint32_t flags, std::int32_t width,
                std::int32_t height, std::int32_t /*refresh*/) {
  // An output may list several modes; only the one in use gives the size.
  if ((flags & WL_OUTPUT_MODE_CURRENT) != 0) {
    auto* output = static_cast<Output*>(data);
    output->modeWidth = width;
    output->modeHeight = height;
  }
}

void OutputScale(void* data, wl_output* /*output*/, std::int32_t factor) {
  static_cast<Output*>(data)->scale = std::max(1, factor);
}

// Name and description events begin with version 4 of wl_output, above the version bound here;
// this only fills the listener's slots.
void OutputName(void* /*data*/, wl_output* /*output*/, const char* /*name*/) {}

// A ping left unanswered lets the compositor take the program for hung.
void WindowBasePing(void* /*data*/, xdg_wm_base* base, std::uint32_t serial) {
  xdg_wm_base_pong(base, serial);
}
constexpr xdg_wm_base_listener kWindowBaseListener{WindowBasePing};

void SeatName(void* /*data*/, wl_seat* /*seat*/, const char* /*name*/) {}

void LayoutPosition(void* data, zxdg_output_v1* /*described*/, std::int32_t x, std::int32_t y) {
  auto* output = static_cast<Output*>(data);
  output->x = x;
  output->y = y;
}

void LayoutSize(void* data, zxdg_output_v1* /*described*/, std::int32_t width,
                std::int32_t height) {
  auto* output = static_cast<Output*>(data);
  output->logicalWidth = width;
  output->logicalHeight = height;
}

// Nothing waits on this event: OutputDone, from wl_output itself, marks a record complete.
void LayoutDone(void* /*data*/, zxdg_output_v1* /*described*/) {}
void LayoutName(void* /*data*/, zxdg_output_v1* /*described*/, const char* /*name*/) {}

constexpr zxdg_output_v1_listener kLayoutListener{LayoutPosition, LayoutSize, LayoutDone,
                                                  LayoutName, LayoutName};

}  // namespace

std::unique_ptr<Connection> Connection::WithLayerShell() {
  // Without WAYLAND_DISPLAY libwayland would try wayland-0, which an X session does not own.
  if (std::getenv("WAYLAND_DISPLAY") == nullptr && std::getenv("WAYLAND_SOCKET") == nullptr) {
    return nullptr;
  }
  // From here on each early return destroys the connection, whose destructor also disconnects the
  // display if it was opened.
  std::unique_ptr<Connection> connection(new Connection());
  connection->display_ = wl_display_connect(nullptr);
  if (connection->display_ == nullptr) {
    return nullptr;
  }
  static constexpr wl_registry_listener kRegistryListener{Global, GlobalRemove};
  connection->registry_ = wl_display_get_registry(connection->display_);
  wl_registry_add_listener(connection->registry_, &kRegistryListener, connection.get());
  // The globals, then what the outputs and the seat say of themselves.
  if (wl_display_roundtrip(connection->display_) < 0 ||
      wl_display_roundtrip(connection->display_) < 0) {
    return nullptr;
  }
  // The viewporter is not required: FaceScalePercent falls back to whole scales without it.
  if (connection->layerShell_ == nullptr || connection->compositor_ == nullptr ||
      connection->shm_ == nullptr || connection->Outputs().empty()) {
    return nullptr;
  }
  return connection;
}

Connection::~Connection() {
  // The notifier watches the display's descriptor, so it must go before the disconnect closes that
  // descriptor.
  notifier_.reset();
  if (display_ != nullptr) {
    // Every proxy goes with the connection; the compositor drops what it made for them.
    wl_display_disconnect(display_);
  }
}

// Runs for each global, at the start and whenever one appears later, in whatever order the
// compositor picks. Only the first seat is taken.
void Connection::Global(void* data, wl_registry* registry, std::uint32_t name,
                        const char* interface, std::uint32_t version) {
  auto* self = static_cast<Connection*>(data);
  const std::string_view which(interface);
  if (which == wl_compositor_interface.name) {
    self->compositor_ =
        Bind<wl_compositor>(registry, name, &wl_compositor_interface, version, kCompositorVersion);
  } else if (which == wl_shm_interface.name) {
    self->shm_ = Bind<wl_shm>(registry, name, &wl_shm_interface, version, 1);
  } else if (which == zwlr_layer_shell_v1_interface.name) {
    self->layerShell_ = Bind<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface,
                                                  version, kLayerShellVersion);
  } else if (which == xdg_wm_base_interface.name) {
    self->windowBase_ = Bind<xdg_wm_base>(registry, name, &xdg_wm_base_interface, version, 1);
    xdg_wm_base_add_listener(self->windowBase_, &kWindowBaseListener, nullptr);
  } else if (which == wl_seat_interface.name && self->seat_ == nullptr) {
    self->seat_ = Bind<wl_seat>(registry, name, &wl_seat_interface, version, kSeatVersion);
    static constexpr wl_seat_listener kSeatListener{SeatCapabilities, SeatName};
    wl_seat_add_listener(self->seat_, &kSeatListener, self);
  } else if (which == wl_output_interface.name) {
    self->AddOutput(name, version);
  } else if (which == wp_viewporter_interface.name) {
    self->viewporter_ = Bind<wp_viewporter>(registry, name, &wp_viewporter_interface, version, 1);
  } else if (which == zxdg_output_manager_v1_interface.name) {
    self->outputManager_ =
        Bind<zxdg_output_manager_v1>(registry, name, &zxdg_output_manager_v1_interface, version, 2);
    // Outputs announced before the manager get their layout description here; later ones get it in
    // AddOutput.
    for (auto& output : self->outputs_) {
      self->DescribeInLayout(*output);
    }
  } else if (which == "org_kde_kwin_blur_manager" || which == "kde_output_device_v2") {
    // Globals of KWin's own name it (sway offers KDE's server decorations too, not these).
    self->heldOrigin_ = HeldPointerOrigin::Now;
  }
}

void Connection::AddOutput(std::uint32_t name, std::uint32_t version) {
  // Each record has its own allocation because the listeners hold its address, which must survive
  // the vector's growth.
  auto output = std::make_unique<Output>();
  output->name = name;
  output->connection = this;
  output->output = Bind<wl_output>(registry_, name, &wl_output_interface, version, kOutputVersion);
  static constexpr wl_output_listener kOutputListener{OutputGeometry, OutputMode, OutputDone,
                                                      OutputScale,    OutputName, OutputName};
  wl_output_add_listener(output->output, &kOutputListener, output.get());
  DescribeInLayout(*output);
  outputs_.push_back(std::move(output));
}

void Connection::DescribeInLayout(Output& output) {
  // Both callers may come too early or twice: without a manager nothing happens yet, and an output
  // already described is not described again.
  if (outputManager_ == nullptr || output.described != nullptr) {
    return;
  }
  output.described = zxdg_output_manager_v1_get_xdg_output(outputManager_, output.output);
  // Its place is read before wl_output's done, which the layout's events come before.
  zxdg_output_v1_add_listener(output.described, &kLayoutListener, &output);
}

// Comes after the first description and again after each later change, so the callback can run
// many times for one output. Before a callback is set, only the record is marked.
void Connection::OutputDone(void* data, wl_output* /*output*/) {
  auto* described = static_cast<Output*>(data);
  described->done = true;
  if (described->connection->onOutputsChanged) {
    described->connection->onOutputsChanged();
  }
}

// Names of globals other than outputs match nothing here and are ignored. The record is erased
// before the callback, so Outputs() no longer lists it then; a pointer to it kept from an earlier
// call dangles and must be dropped without being read.
void Connection::GlobalRemove(void* data, wl_registry* /*registry*/, std::uint32_t name) {
  auto* self = static_cast<Connection*>(data);
  const auto gone = std::find_if(self->outputs_.begin(), self->outputs_.end(),
                                 [name](const auto& output) { return output->name == name; });
  if (gone != self->outputs_.end()) {
    if ((*gone)->described != nullptr) {
      zxdg_output_v1_destroy((*gone)->described);
    }
    wl_output_destroy((*gone)->output);
    self->outputs_.erase(gone);
    if (self->onOutputsChanged) {
      self->onOutputsChanged();
    }
  }
}

// Capabilities are sent whole on each change, so a keyboard coming or going also lands here; the
// callback runs only when the pointer itself appeared or went. By the time it hears of a loss, the
// old pointer is already released and the field is null.
void Connection::SeatCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
  auto* self = static_cast<Connection*>(data);
  const bool hasPointer = (capabilities & WL_SEAT_CAPABILITY_POINTER) != 0;
  if (hasPointer && self->pointer_ == nullptr) {
    self->pointer_ = wl_seat_get_pointer(seat);
  } else if (!hasPointer && self->pointer_ != nullptr) {
    wl_pointer_release(self->pointer_);
    self->pointer_ = nullptr;
  } else {
    return;
  }
  if (self->onPointerChanged) {
    self->onPointerChanged();
  }
}

// The pointers stay owned by the connection and last until GlobalRemove erases their output. One
// without a current mode is left out, which keeps a zero width from FaceScalePercent.
std::vector<const Output*> Connection::Outputs() const {
  std::vector<const Output*> described;
  for (const auto& output : outputs_) {
    if (output->done && output->modeWidth > 0) {
      described.push_back(output.get());
    }
  }
  return described;
}

// One scale serves every output, so the highest decides. A mode 3840 wide laid out as 2560 counts
// as 1.5, and beside an output at 1 the result still comes from 1.5. Starting at 1 keeps the
// factor from falling below that.
int Connection::FaceScalePercent() const {
  double highest = 1;
  for (const Output* output : Outputs()) {
    const bool fractional = viewporter_ != nullptr && output->logicalWidth > 0;
    highest =
        std::max(highest, fractional ? static_cast<double>(output->modeWidth) / output->logicalWidth
                                     : static_cast<double>(output->scale));
  }
  const int percent =
      pictures::NearestScale(static_cast<int>(std::lround(highest * pictures::kDesignDotsPerInch)))
          .percent();
  // Without a viewporter only whole buffer scales can be shown, so integer division rounds down:
  // 250 becomes 200, and 150 becomes 100.
  return viewporter_ != nullptr ? percent : std::max(100, percent / 100 * 100);
}

// Needs Qt's event dispatcher to exist already, so the application object comes first. Both
// connections have context_ as receiver and end with it.
void Connection::RunFromEventLoop() {
  notifier_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
  QObject::connect(notifier_.get(), &QSocketNotifier::activated, &context_, [this] { Dispatch(); });
  QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                   &context_, [this] { Flush(); });
}

void Connection::Dispatch() {
  // Called when the socket is readable, since this call would otherwise block until events arrive.
  if (wl_display_dispatch(display_) < 0) {
    // The compositor is gone, and the session with it.
    std::fprintf(stderr, "Tavorin lost its Wayland compositor: %s.\n", std::strerror(errno));
    // Leaves at once, without running destructors or exit handlers.
    std::_Exit(EXIT_FAILURE);
  }
}

// Events may already sit in the queue, read by a call that was waiting for something else; the
// socket then has nothing to read and the notifier would stay silent. They are handled first
// because their handlers may make requests, which the flush then sends before the loop sleeps.
void Connection::Flush() {
  wl_display_dispatch_pending(display_);
  wl_display_flush(display_);
}

}  // namespace tavorin::wayland
