// tavorin_start_rate STARTS [EVIDENCE_DIR]: starts the real clock STARTS times
// the way every end-to-end test does (a fresh display, prefix and wineserver
// each time) and counts the starts whose clock window did not appear in time.
// One line per start, then "starts=N failed=F". Run several side by side to load
// the machine as ctest -j does.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include "clock_window/face_layout.h"
#include "harness/clock_session.h"
#include "harness/wait.h"

namespace {

using tavorin::e2e::ClockSession;
using tavorin::e2e::HarnessPaths;

struct StartOutcome {
  bool shown = false;
  long long milliseconds = 0;
  std::string detail;
};

StartOutcome StartOnce(const std::string& name, const HarnessPaths& paths) {
  const auto began = std::chrono::steady_clock::now();
  StartOutcome outcome;
  try {
    ClockSession session(name, paths);
    session.StartClock();
    tavorin::e2e::WindowInfo window;
    bool ended = false;
    outcome.shown = tavorin::e2e::WaitUntil(
        [&] {
          window = session.probe().Window(tavorin::e2e::kClockClass);
          ended = session.ClockEnds(std::chrono::milliseconds(0));
          return ended || (window.found && window.visible && window.title == tavorin::kClockTitle);
        },
        tavorin::e2e::kStartTimeout, std::chrono::milliseconds(100)) &&
                    !ended;
    outcome.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - began)
                               .count();
    if (!outcome.shown) {
      // A message box is what the clock shows when it cannot go on.
      const tavorin::e2e::WindowInfo box = session.probe().Window("#32770");
      outcome.detail = "clock " + session.ClockState() + "; message box: " +
                       (box.found ? box.title : "none") + "; last probe answer: " +
                       session.probe().lastOutput();
    }
    session.Finish(!outcome.shown);
  } catch (const std::exception& error) {
    outcome.shown = false;
    outcome.detail = std::string("harness failed: ") + error.what();
  }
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
