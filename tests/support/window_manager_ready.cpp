#include "support/window_manager_ready.h"

#include "support/wait.h"
#include "support/x_window_facts.h"

namespace tavorin::support {

namespace {

// A window of the harness's own, unmapped until asked, destroyed with this object.
class ProbeWindow {
 public:
  explicit ProbeWindow(Display* display)
      : display_(display),
        window_(XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0)) {}
  ~ProbeWindow() {
    XDestroyWindow(display_, window_);
    XSync(display_, False);
  }
  ProbeWindow(const ProbeWindow&) = delete;
  ProbeWindow& operator=(const ProbeWindow&) = delete;

  [[nodiscard]] Window window() const { return window_; }

 private:
  Display* display_;
  Window window_;
};

}  // namespace

bool WaitUntilWindowManagerMaps(Display* display, std::chrono::milliseconds timeout) {
  const ProbeWindow probe(display);
  // Asked anew at each look: each request is an event that reaches the manager, and a
  // loop that has begun to run takes up the ones its start-up left waiting with it.
  return WaitUntil(
      [&] {
        XMapWindow(display, probe.window());
        XSync(display, False);
        return Viewable(display, probe.window());
      },
      timeout, std::chrono::milliseconds(20));
}

}  // namespace tavorin::support
