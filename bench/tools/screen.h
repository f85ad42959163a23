// The watcher's view of one X display, from outside the programs on it: when anything is drawn
// (XDamage on the root window; where the extension is missing, a capture every millisecond), which
// top-level window was mapped first, and what the screen shows in a rectangle.
#pragma once

#include <memory>
#include <optional>

#include "clock.h"
#include "support/geometry.h"
#include "support/image.h"

namespace bench {

using tavorin::support::Image;
using tavorin::support::Rect;

class Screen {
 public:
  Screen();  // the display named by $DISPLAY; throws std::runtime_error without one
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // "xdamage" or "polling 1 ms": how the watcher learns of drawing.
  [[nodiscard]] const char* Method() const;

  // Returns true as soon as the screen may have changed since the last call, false once the
  // monotonic `deadline` passed. Notes mapped windows on the way.
  bool WaitForDrawing(Nanos deadline);

  // The first top-level window mapped since the watcher connected, its area in screen
  // coordinates as of now, and when it was first seen mapped (monotonic).
  [[nodiscard]] std::optional<Rect> FirstWindowArea();
  [[nodiscard]] std::optional<Nanos> FirstWindowMappedAt() const { return mappedAt_; }

  // What the screen shows in `area` (clipped to the screen).
  Image Capture(Rect area);

 private:
  // Handles queued events; true when XDamage reported drawing.
  bool HandlePendingEvents();

  struct Connection;
  std::unique_ptr<Connection> x_;
  std::optional<Nanos> mappedAt_;
  Nanos nextPoll_ = 0;
};

}  // namespace bench
