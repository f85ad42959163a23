/*
 * Gives a clock test its evidence folder, its waiting and its screen captures. The constructor
 * empties the folder, Capture() remembers the newest picture, and Finish() either deletes the
 * folder or adds pictures to it. Wait() is the polling loop under WaitForClockFace(), and takes
 * its time from Now() and Pass().
 */
#include "support/clock_program.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>

#include "support/wait.h"

namespace tavorin::support {

ClockProgram::ClockProgram(const std::filesystem::path& artifacts, const std::string& testName) {
  std::string folder = testName;
  std::replace(folder.begin(), folder.end(), '/', '_');  // parameterised tests have slashes
  evidence_ = artifacts / folder;
  std::filesystem::remove_all(evidence_);
  std::filesystem::create_directories(evidence_);
}

// False covers both a clock that was never started and one still running at the timeout.
bool ClockProgram::ClockEnds(std::chrono::milliseconds timeout) {
  return clock_ && clock_->WaitForExit(timeout).has_value();
}

std::string ClockProgram::ClockState() {
  if (!clock_) {
    return "not started";
  }
  const std::optional<int> code = clock_->ExitCode();
  return code ? "ended with exit code " + std::to_string(*code) : "running";
}

void ClockProgram::Pass(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

bool ClockProgram::Wait(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
                        std::chrono::milliseconds interval) {
  const auto deadline = Now() + timeout;
  while (true) {
    if (condition()) {
      return true;
    }
    // The deadline is checked after the condition: with a 100 ms timeout and a 30 ms interval,
    // tries fall at about 0, 30, 60, 90 and 120 ms, the last one past the deadline.
    if (Now() >= deadline) {
      return false;
    }
    Pass(interval);
  }
}

Image ClockProgram::Capture() {
  lastCapture_ = Screenshot();
  return *lastCapture_;
}

void ClockProgram::Finish(bool failed) {
  if (!failed) {
    std::error_code ignored;
    std::filesystem::remove_all(evidence_, ignored);
    return;
  }
  if (lastCapture_) {
    WritePpm(*lastCapture_, evidence_ / "last-capture.ppm");
  }
  try {
    WritePpm(Screenshot(), evidence_ / "screen-at-failure.ppm");
  } catch (const std::exception&) {
    // No screen left to show; the logs are kept all the same.
  }
}

std::optional<ClockWindow> ClockProgram::WaitForClockFace() {
  ClockWindow window;
  const bool running = Wait(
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
  // `window` comes from the last try, so on success it is the one whose digits were all read.
  return running ? std::optional<ClockWindow>(window) : std::nullopt;
}

}  // namespace tavorin::support
