// KDE Plasma's compositor, KWin, as a Wayland session without XWayland, nested in a
// test's Xvfb: KWin draws its output into the Xvfb, so the Xvfb's screenshots show the
// session, and XTest on the Xvfb is real input to KWin. Its programs run as the test's
// own user, with a home, runtime folder and session bus of their own.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/native_wayland_desktop.h"
#include "support/private_bus.h"
#include "support/sway_session.h"
#include "support/temp_dir.h"
#include "support/wayland_session.h"
#include "support/x_display.h"
#include "support/xvfb_display.h"

namespace tavorin::support {

class KwinNativeDesktop final : public NativeWaylandDesktop {
 public:
  // Its output at `scale` (1 or 2).
  KwinNativeDesktop(const WaylandTools& tools, double scale);
  ~KwinNativeDesktop() override;

  [[nodiscard]] const std::filesystem::path& home() const override { return place_.home; }
  [[nodiscard]] const std::filesystem::path& folder() const override { return dir_.path(); }
  [[nodiscard]] Command AsUser(std::vector<std::string> argv,
                               const std::map<std::string, std::string>& environment,
                               const std::filesystem::path& output) const override;
  void WriteUserFile(const std::filesystem::path& path, const std::string& text) const override;
  // The Xvfb's screen, which KWin's output fills.
  Image Screenshot() override;
  void MovePointer(int x, int y) override;
  void Button(int button, bool down) override;
  // Maximised by KWin.
  void StartPeerWindow() override;
  void StopPeerWindow() override;

 private:
  TempDir dir_;
  WaylandTools tools_;
  double scale_;
  std::unique_ptr<XvfbDisplay> xvfb_;
  std::unique_ptr<XDisplay> x_;
  std::unique_ptr<PrivateBus> bus_;
  DesktopPlace place_;
  std::unique_ptr<WaylandSession> kwin_;
  std::unique_ptr<ChildProcess> peer_;
};

}  // namespace tavorin::support
