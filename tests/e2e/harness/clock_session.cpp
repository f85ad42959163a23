/*
 * Runs one clock program under Wine on a display of its own and reads its window back through the
 * probe and screenshots. Construction sets up the evidence folder, display, prefix and tools;
 * StartClock then launches the program, and WaitForRunningClock polls until its face can be read.
 * Finish decides whether the evidence folder stays.
 */
#include "harness/clock_session.h"

#include <system_error>

#include "harness/wait.h"

namespace tavorin::e2e {

namespace {

// The name "Every/Face.Shows/0" becomes the single folder "Every_Face.Shows_0" under `root`.
// Whatever an earlier run left there is deleted first, so two live sessions must not share a name.
std::filesystem::path FreshEvidenceDir(const std::filesystem::path& root, std::string name) {
  for (char& c : name) {
    if (c == '/') {
      c = '_';  // parameterised tests have a slash in their name
    }
  }
  const std::filesystem::path dir = root / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace

const HarnessPaths& ConfiguredPaths() {
  static const HarnessPaths paths{TAVORIN_E2E_EXE, TAVORIN_E2E_PROBE, TAVORIN_E2E_ASSETS,
                                  TAVORIN_E2E_WINE_TEMPLATE, TAVORIN_E2E_ARTIFACTS};
  return paths;
}

// Members initialise in the order the class declares them: display_ needs evidence_, and prefix_
// needs work_ and display_, so reordering the declarations would break this.
ClockSession::ClockSession(const std::string& name, const HarnessPaths& paths)
    : paths_(paths),
      evidence_(FreshEvidenceDir(paths.artifacts, name)),
      glyphs_(paths.assets),
      work_("tavorin-e2e"),
      display_(evidence_ / "xvfb.log"),
      x_(display_.name()),
      prefix_(paths.wineTemplate, work_.path(), display_.name(), evidence_ / "wine-commands.log"),
      registry_(prefix_),
      probe_(prefix_, paths.probe) {
  // The first Wine program starts Wine's own background programs; they keep
  // their parent's output open, so give them this log rather than a capture.
  prefix_.Start({paths_.probe.string(), "window", kClockClass}, evidence_ / "wine-startup.log")
      .WaitForExit(kStartTimeout);
}

// The body runs before any member is destroyed, so the clock stops while its prefix and display
// still exist.
ClockSession::~ClockSession() {
  if (clock_) {
    clock_->Stop();
  }
}

void ClockSession::StartClock(const std::map<std::string, std::string>& environment) {
  clock_ = std::make_unique<ChildProcess>(
      prefix_.Start({paths_.exe.string()}, evidence_ / "tavorin.log", environment));
}

std::optional<WindowInfo> ClockSession::WaitForRunningClock() {
  WindowInfo window;
  const bool running = WaitUntil(
      [&] {
        window = probe_.Window(kClockClass);
        if (!window.found || !window.visible) {
          return false;
        }
        const FaceReading face = ReadClockFace(window);
        // One unread cell (-1) means the face is not fully drawn yet, so poll again.
        for (int digit : face.digits) {
          if (digit < 0) {
            return false;
          }
        }
        return true;
      },
      kStartTimeout, std::chrono::milliseconds(200));
  return running ? std::optional<WindowInfo>(window) : std::nullopt;
}

bool ClockSession::ClockEnds(std::chrono::milliseconds timeout) {
  return clock_ && clock_->WaitForExit(timeout).has_value();
}

std::string ClockSession::ClockState() {
  if (!clock_) {
    return "not started";
  }
  const std::optional<int> code = clock_->ExitCode();
  return code ? "ended with exit code " + std::to_string(*code) : "running";
}

Image ClockSession::Capture() {
  lastCapture_ = x_.Screenshot();
  return *lastCapture_;
}

FaceReading ClockSession::ReadClockFace(const WindowInfo& window) {
  return ReadFace(Capture(), {window.clientLeft, window.clientTop}, glyphs_);
}

void ClockSession::Finish(bool failed) {
  // The error_code overload keeps a failed clean-up from throwing.
  if (!failed) {
    std::error_code ignored;
    std::filesystem::remove_all(evidence_, ignored);
    return;
  }
  if (lastCapture_) {
    WritePpm(*lastCapture_, evidence_ / "last-capture.ppm");
  }
  WritePpm(x_.Screenshot(), evidence_ / "screen-at-failure.ppm");
}

}  // namespace tavorin::e2e
