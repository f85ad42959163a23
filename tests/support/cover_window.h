// A normal window of the test's own in one colour, which a window manager manages as
// it does any program's: put over the clock, the screen shows which of the two is in
// front.
#pragma once

#include <X11/Xlib.h>

#include "support/geometry.h"
#include "support/image.h"

namespace tavorin::support {

class CoverWindow {
 public:
  // Made, not yet mapped; `area` is its client area on the screen.
  CoverWindow(Display* display, Rect area, Rgb colour);
  ~CoverWindow();
  CoverWindow(const CoverWindow&) = delete;
  CoverWindow& operator=(const CoverWindow&) = delete;

  // Maps it at its place (a place the user chose) and waits until it shows.
  void Map();
  // Takes it off the screen, so what lies below can be clicked.
  void Unmap();
  // Brings it to the front as a task bar does (_NET_ACTIVE_WINDOW from a pager), and
  // waits until the window manager has made it the active window.
  void Activate();
  // Whether a button press has reached the window since the last look.
  bool Pressed();
  [[nodiscard]] Rgb colour() const { return colour_; }
  [[nodiscard]] Window window() const { return window_; }

 private:
  Display* display_;
  Window window_ = 0;
  Rgb colour_;
};

}  // namespace tavorin::support
