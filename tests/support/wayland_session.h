// The Wayland sessions of KDE Plasma (KWin) and GNOME (Mutter, GNOME Shell) nested in
// a test's Xvfb, as X programs meet them there: through the session's XWayland. The
// compositor draws into one window of the Xvfb, so the Xvfb's screenshots show what the
// session shows, and XTest on the Xvfb is real input to the compositor.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "support/child_process.h"

namespace tavorin::support {

// Where a desktop's programs run and keep their files.
struct DesktopPlace {
  std::string display;         // the Xvfb, ":N"
  std::filesystem::path work;  // under /tmp: the test's folder, sockets and all
  std::filesystem::path home;
  std::filesystem::path runtime;  // XDG_RUNTIME_DIR, the user's alone
  std::filesystem::path evidence;
  std::map<std::string, std::string> buses;  // DBUS_SESSION_BUS_ADDRESS and the like
};

// The environment every desktop program gets from `place`.
std::map<std::string, std::string> DesktopEnvironment(const DesktopPlace& place);

// One X display's sockets made by the test, for a compositor that is handed them: its
// lock file and its two listening sockets (the file and the abstract one), on the first
// number no other X server holds; all given back on destruction.
class ReservedXDisplay {
 public:
  ReservedXDisplay();
  ~ReservedXDisplay();
  ReservedXDisplay(const ReservedXDisplay&) = delete;
  ReservedXDisplay& operator=(const ReservedXDisplay&) = delete;

  [[nodiscard]] std::string name() const {
    return std::string(1, ':').append(std::to_string(number_));
  }
  [[nodiscard]] int fileSocket() const { return fileSocket_; }
  [[nodiscard]] int abstractSocket() const { return abstractSocket_; }

 private:
  int number_ = -1;
  int fileSocket_ = -1;
  int abstractSocket_ = -1;
};

class WaylandSession {
 public:
  static constexpr int kWidth = 1024;  // the compositor's output, the Xvfb's whole screen
  static constexpr int kHeight = 768;

  // "kwin-wayland", "mutter-wayland" or "gnome-shell-wayland"; once this returns, its
  // XWayland takes connections. "kwin-wayland-native" is KWin without XWayland, for
  // native Wayland clients alone: once this returns, its socket takes them; its output at
  // `scale`.
  WaylandSession(const std::string& desktop, const DesktopPlace& place, double scale = 1);
  ~WaylandSession();
  WaylandSession(const WaylandSession&) = delete;
  WaylandSession& operator=(const WaylandSession&) = delete;

  // Where Wayland programs of the session connect (WAYLAND_DISPLAY, in the place's runtime
  // folder).
  [[nodiscard]] static std::string waylandSocket();
  // Where X programs of the session connect: XWayland's ":M".
  [[nodiscard]] const std::string& clientDisplay() const { return clientDisplay_; }
  // What they need in their environment beside DISPLAY (XAUTHORITY, where XWayland
  // asks for a cookie).
  [[nodiscard]] const std::map<std::string, std::string>& clientEnvironment() const {
    return clientEnvironment_;
  }

 private:
  void StartKwin(const DesktopPlace& place, bool xwayland, double scale);
  void StartMutter(const std::string& program, const DesktopPlace& place);
  // Waits until the compositor has started its XWayland.
  void WaitForXwayland(const std::string& desktop);

  std::unique_ptr<ReservedXDisplay> reserved_;
  std::unique_ptr<ChildProcess> compositor_;
  std::string clientDisplay_;
  std::map<std::string, std::string> clientEnvironment_;
};

}  // namespace tavorin::support
