// A private X server for one test: Xvfb picks a free display number itself
// (-displayfd), so parallel tests never collide; it is stopped by its pid.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/geometry.h"

namespace tavorin::support {

// A monitor as the X server lists it (xrandr --listmonitors), in X coordinates.
struct XMonitor {
  std::string name;
  Rect area;
  bool primary = false;
};

// One X screen cut into RandR monitors; with none listed, Xvfb's own single
// monitor covers the whole screen.
struct ScreenLayout {
  int width = 0;
  int height = 0;
  std::vector<XMonitor> monitors;
};

class XvfbDisplay {
 public:
  static constexpr int kWidth = 1024;
  static constexpr int kHeight = 768;

  // A kWidth x kHeight screen that is one monitor.
  explicit XvfbDisplay(const std::filesystem::path& log);
  XvfbDisplay(const std::filesystem::path& log, const ScreenLayout& layout);

  // ":N", for DISPLAY.
  [[nodiscard]] const std::string& name() const { return name_; }

  // The monitors the X server lists now; throws when xrandr cannot tell.
  [[nodiscard]] std::vector<XMonitor> Monitors() const;

 private:
  void SetMonitors(const std::vector<XMonitor>& monitors) const;

  std::unique_ptr<ChildProcess> server_;
  std::string name_;
  std::filesystem::path scratch_;
};

}  // namespace tavorin::support
