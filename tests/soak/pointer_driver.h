// A pointer for long runs: XTest on a connection of the soak's own, paced far
// tighter than the end-to-end harness's, and the X geometry of Wine's windows.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <string>

#include "harness/x_display.h"

namespace tavorin::soak {

using e2e::ScreenPoint;

class PointerDriver {
 public:
  PointerDriver(const std::string& display, std::chrono::microseconds pace);
  ~PointerDriver();
  PointerDriver(const PointerDriver&) = delete;
  PointerDriver& operator=(const PointerDriver&) = delete;

  [[nodiscard]] std::chrono::microseconds pace() const { return pace_; }
  void set_pace(std::chrono::microseconds pace) { pace_ = pace; }

  void MoveTo(ScreenPoint point);
  void Press(unsigned button);
  void Release(unsigned button);

  // The top-level X window titled `title`, or 0.
  unsigned long TopLevelNamed(const std::string& title);
  // Where the X server has the top-left corner of `window` now; nothing once it is gone.
  std::optional<ScreenPoint> PositionOf(unsigned long window);

 private:
  void Pace();

  Display* display_;
  std::chrono::microseconds pace_;
};

}  // namespace tavorin::soak
