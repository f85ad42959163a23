/*
 * Sets up a nested desktop from the outside in: the Xvfb, an X connection to it, a session bus,
 * then KWin. Programs reach KWin through the environment that AsUser builds, while pointer input
 * and screenshots go through the X connection. Pointer positions come in unscaled, but screenshots
 * are in the Xvfb's own pixels.
 */
#include "support/kwin_native_desktop.h"

#include <cmath>
#include <fstream>

namespace tavorin::support {

KwinNativeDesktop::KwinNativeDesktop(const WaylandTools& tools, double scale)
    : dir_("tavorin-kwin"), tools_(tools), scale_(scale) {
  xvfb_ = std::make_unique<XvfbDisplay>(dir_.path() / "xvfb.log");
  x_ = std::make_unique<XDisplay>(xvfb_->name());
  bus_ = std::make_unique<PrivateBus>(BusKind::Session, dir_.path(), dir_.path());
  // Filled only now, as it needs the display's name and the bus's address; KWin and every AsUser
  // command take their surroundings from it.
  place_ = DesktopPlace{xvfb_->name(),        dir_.path(),
                        dir_.path() / "home", dir_.path() / "runtime",
                        dir_.path(),          {{"DBUS_SESSION_BUS_ADDRESS", bus_->Address()}}};
  for (const std::filesystem::path& made : {place_.home, place_.runtime}) {
    std::filesystem::create_directories(made);
    std::filesystem::permissions(made, std::filesystem::perms::owner_all);
  }
  kwin_ = std::make_unique<WaylandSession>("kwin-wayland-native", place_, scale);
  // Off the way of every face: the nested session draws the pointer into its output.
  x_->MoveTo({XvfbDisplay::kWidth - 1, XvfbDisplay::kHeight - 1});
}

// The peer window is KWin's client, so it ends first. The bus, the X connection, the Xvfb and
// lastly the folder follow, in reverse order of declaration.
KwinNativeDesktop::~KwinNativeDesktop() {
  peer_.reset();
  kwin_.reset();
}

Command KwinNativeDesktop::AsUser(std::vector<std::string> argv,
                                  const std::map<std::string, std::string>& environment,
                                  const std::filesystem::path& output) const {
  Command command;
  command.argv = std::move(argv);
  command.environment = DesktopEnvironment(place_);
  // No X display: the clock must find the layer shell, and nothing else.
  command.environment["WAYLAND_DISPLAY"] = WaylandSession::waylandSocket();
  command.environment["DISPLAY"] = "";
  // The caller's entries come last and so win, even over DISPLAY; an empty value is stored as
  // empty, not removed.
  for (const auto& [key, value] : environment) {
    command.environment[key] = value;
  }
  command.output = output;
  return command;
}

void KwinNativeDesktop::WriteUserFile(const std::filesystem::path& path,
                                      const std::string& text) const {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::trunc) << text;
}

Image KwinNativeDesktop::Screenshot() { return x_->Screenshot(); }

// The Xvfb's pixels are the output's own.
void KwinNativeDesktop::MovePointer(int x, int y) {
  // At scale 2, (10, 15) becomes (20, 30).
  x_->MoveTo(
      {static_cast<int>(std::lround(x * scale_)), static_cast<int>(std::lround(y * scale_))});
}

void KwinNativeDesktop::Button(int button, bool down) {
  if (down) {
    x_->Press(static_cast<unsigned>(button));
  } else {
    x_->Release(static_cast<unsigned>(button));
  }
}

void KwinNativeDesktop::StartPeerWindow() {
  peer_ = std::make_unique<ChildProcess>(
      AsUser({tools_.peerWindow.string()}, {}, dir_.path() / "peer.log"));
}

// Does nothing when no peer is running.
void KwinNativeDesktop::StopPeerWindow() { peer_.reset(); }

}  // namespace tavorin::support
