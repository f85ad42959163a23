// tavorin_start_rate STARTS [EVIDENCE_DIR]: starts the real clock STARTS times
// the way every end-to-end test does (a fresh display, prefix and wineserver
// each time) and counts the starts whose clock window did not appear in time.
// One line per start, then "starts=N failed=F". Run several side by side to load
// the machine as ctest -j does (start_rate.sh).
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "core/face_layout.h"
#include "harness/configured_paths.h"
#include "support/wait.h"
#include "support/wine_clock.h"

namespace {

using tavorin::support::ClockProgram;
using tavorin::support::ClockWindow;
using tavorin::support::HarnessPaths;

struct StartOutcome {
  bool shown = false;
  long long milliseconds = 0;
  std::string detail;
};

// Starts the clock and waits for its window, titled as it should be, or for the clock to end.
bool WindowAppears(ClockProgram& clock) {
  clock.StartClock({});
  bool ended = false;
  const bool shown = tavorin::support::WaitUntil(
      [&] {
        const ClockWindow window = clock.FindClockWindow();
        ended = clock.ClockEnds(std::chrono::milliseconds(0));
        return ended || (window.found && window.visible && window.title == tavorin::kClockTitle);
      },
      tavorin::support::kStartTimeout);
  return shown && !ended;
}

StartOutcome StartOnce(const std::string& name, const HarnessPaths& paths) {
  const auto began = std::chrono::steady_clock::now();
  StartOutcome outcome;
  try {
    tavorin::support::WineClock clock(name, paths);
    outcome.shown = WindowAppears(clock);
    if (!outcome.shown) {
      // A message box is what the clock shows when it cannot go on.
      const tavorin::support::WindowInfo box = clock.probe().Window("#32770");
      outcome.detail = "clock " + clock.ClockState() +
                       "; message box: " + (box.found ? box.title : "none") +
                       "; last probe answer: " + clock.probe().lastOutput();
    }
    clock.Finish(!outcome.shown);
  } catch (const std::exception& error) {
    outcome.shown = false;
    outcome.detail = std::string("harness failed: ") + error.what();
  }
  outcome.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                             std::chrono::steady_clock::now() - began)
                             .count();
  return outcome;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::cerr << "usage: tavorin_start_rate STARTS [EVIDENCE_DIR]\n";
    return 64;
  }
  const int starts = std::atoi(argv[1]);
  HarnessPaths paths = tavorin::e2e::ConfiguredPaths();
  if (argc == 3) {
    paths.artifacts = argv[2];
  }
  const std::string tag = std::to_string(getpid());
  int failed = 0;
  for (int i = 1; i <= starts; ++i) {
    const std::string name = "start-" + tag + "-" + std::to_string(i);
    const StartOutcome outcome = StartOnce(name, paths);
    if (outcome.shown) {
      std::cout << name << " shown after " << outcome.milliseconds << " ms" << std::endl;
    } else {
      ++failed;
      std::cout << name << " FAILED after " << outcome.milliseconds << " ms: " << outcome.detail
                << std::endl;
    }
  }
  std::cout << "starts=" << starts << " failed=" << failed << std::endl;
  return failed == 0 ? 0 : 1;
}
