// The test's own client connection to its X server: screenshots of the root
// window and a pointer driven through XTest.
#pragma once

#include <X11/Xlib.h>

#include <optional>
#include <string>

#include "harness/icon_file.h"
#include "harness/image.h"

namespace tavorin::e2e {

// The top-level window of `display` whose title is `name`, or 0.
unsigned long FindTopLevelNamed(Display* display, const std::string& name);

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

class XDisplay {
 public:
  static constexpr unsigned kLeftButton = 1;
  static constexpr unsigned kMiddleButton = 2;
  static constexpr unsigned kRightButton = 3;

  explicit XDisplay(const std::string& name);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // What the screen shows: the root window with everything mapped on it.
  Image Screenshot();

  void MoveTo(ScreenPoint point);
  void Press(unsigned button);
  void Release(unsigned button);
  void Click(ScreenPoint point, unsigned button);
  // Press at `from`, move in `steps` even steps to `to`, release there.
  void Drag(ScreenPoint from, ScreenPoint to, unsigned button, int steps = 10);
  // The top-level X window that takes pointer input at the pointer's place, or
  // 0 for the root itself: shaped-out pixels of a window pass the pointer on.
  unsigned long WindowUnderPointer();

  // The top-level X window titled `name`, or 0.
  unsigned long TopLevelNamed(const std::string& name);
  // The `size` x `size` picture of the window's _NET_WM_ICON, which Wine sets
  // from the icon the program gives its window.
  std::optional<IconPixels> WindowIcon(unsigned long window, int size);

 private:
  void Pace();

  Display* display_;
};

}  // namespace tavorin::e2e
