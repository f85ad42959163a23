// A client connection of the test's own to its X server: screenshots of the
// root window, the X geometry of the program's windows, and a pointer driven
// through XTest at a pace Wine can follow.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <optional>
#include <string>

#include "support/geometry.h"
#include "support/hand.h"
#include "support/icon_file.h"
#include "support/image.h"

namespace tavorin::support {

// The top-level window of `display` whose title is `name`, or 0.
unsigned long FindTopLevelNamed(Display* display, const std::string& name);

// What `display` shows in `area` of its root window, clipped to the screen;
// empty when nothing of it is on the screen or X refused.
Image CaptureArea(Display* display, Rect area);

class XDisplay final : public Hand {
 public:
  // Wine reads X input on its own time: events sent in one burst may be merged,
  // and a drag needs to see its moves one by one.
  static constexpr std::chrono::microseconds kHandPace{40000};

  explicit XDisplay(const std::string& name);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;

  // What the screen shows: the root window with everything mapped on it.
  Image Screenshot();

  // The pause after each pointer event; kHandPace unless set.
  [[nodiscard]] std::chrono::microseconds pace() const { return pace_; }
  void set_pace(std::chrono::microseconds pace) { pace_ = pace; }

  void MoveTo(ScreenPoint point) override;
  void Press(unsigned button) override;
  void Release(unsigned button) override;
  // Presses and releases the key that types `keysym` (an X KeySym: XK_Escape, say),
  // with Shift held round it when `shifted`.
  void TapKey(unsigned long keysym, bool shifted = false);
  // The top-level X window that takes pointer input at the pointer's place, or
  // 0 for the root itself: shaped-out pixels of a window pass the pointer on.
  unsigned long WindowUnderPointer() override;

  // The top-level X window titled `name`, or 0.
  unsigned long TopLevelNamed(const std::string& name);
  // The client window titled `name`, inside a window manager's frame too, or 0.
  unsigned long ClientNamed(const std::string& name);
  // Where the X server has the top-left corner of `window` now; nothing once it is gone.
  std::optional<ScreenPoint> PositionOf(unsigned long window);
  // The `size` x `size` picture of the window's _NET_WM_ICON, which Wine sets
  // from the icon the program gives its window.
  std::optional<IconPixels> WindowIcon(unsigned long window, int size);

 private:
  void Pace();

  Display* display_;
  std::chrono::microseconds pace_ = kHandPace;
};

}  // namespace tavorin::support
