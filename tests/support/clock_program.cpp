#include "support/clock_program.h"

#include "support/wait.h"

namespace tavorin::support {

std::optional<ClockWindow> ClockProgram::WaitForClockFace() {
  ClockWindow window;
  const bool running = WaitUntil(
      [&] {
        window = FindClockWindow();
        if (!window.found || !window.visible) {
          return false;
        }
        for (const int digit : ReadClockFace(window).digits) {
          if (digit < 0) {
            return false;
          }
        }
        return true;
      },
      kStartTimeout, std::chrono::milliseconds(100));
  return running ? std::optional<ClockWindow>(window) : std::nullopt;
}

}  // namespace tavorin::support
