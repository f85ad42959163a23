// Everything one end-to-end test runs on: its own X display, its own Wine
// prefix with a wineserver, the clock program, and the tools to look at them.
// Torn down in reverse order: the clock, the wineserver, the display, the files.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "harness/child_process.h"
#include "harness/face_reader.h"
#include "harness/probe.h"
#include "harness/temp_dir.h"
#include "harness/wine_prefix.h"
#include "harness/wine_registry.h"
#include "harness/x_display.h"
#include "harness/xvfb_display.h"

namespace tavorin::e2e {

inline constexpr const char* kClockClass = "TavorinClock";
inline constexpr const char* kAboutClass = "TavorinAbout";

struct HarnessPaths {
  std::filesystem::path exe;           // tavorin.exe
  std::filesystem::path probe;         // tavorin_probe.exe
  std::filesystem::path assets;        // the glyph pictures
  std::filesystem::path wineTemplate;  // booted prefix, shared by the build tree
  std::filesystem::path artifacts;     // where failing tests leave their evidence
};

// The paths this build was configured with.
const HarnessPaths& ConfiguredPaths();

class ClockSession {
 public:
  // `name` names the evidence folder; one per test.
  explicit ClockSession(const std::string& name, const HarnessPaths& paths = ConfiguredPaths());
  ~ClockSession();
  ClockSession(const ClockSession&) = delete;
  ClockSession& operator=(const ClockSession&) = delete;

  // Starts tavorin.exe; `environment` is added to Wine's (a faked clock, say).
  void StartClock(const std::map<std::string, std::string>& environment = {});
  // Waits until the clock window is shown and every digit cell shows a glyph,
  // which happens only once start-up has run to its end. Nothing when not in time.
  std::optional<WindowInfo> WaitForRunningClock();
  // Whether the clock process has ended within `timeout`.
  bool ClockEnds(std::chrono::milliseconds timeout);
  // "running", "ended with exit code N" or "not started", for failure messages.
  std::string ClockState();

  // A screenshot, kept as evidence should the test fail.
  Image Capture();
  // The face of the clock window `window` as the screen shows it now.
  FaceReading ReadClockFace(const WindowInfo& window);
  // Leaves a screenshot and the logs for a failed test; otherwise drops them.
  void Finish(bool failed);

  [[nodiscard]] const HarnessPaths& paths() const { return paths_; }
  [[nodiscard]] const std::filesystem::path& evidence() const { return evidence_; }
  WineRegistry& registry() { return registry_; }
  Probe& probe() { return probe_; }
  XDisplay& x() { return x_; }
  WinePrefix& wine() { return prefix_; }
  const GlyphSet& glyphs() { return glyphs_; }

 private:
  HarnessPaths paths_;
  std::filesystem::path evidence_;
  GlyphSet glyphs_;
  TempDir work_;
  XvfbDisplay display_;
  XDisplay x_;
  WinePrefix prefix_;
  WineRegistry registry_;
  Probe probe_;
  std::unique_ptr<ChildProcess> clock_;
  std::optional<Image> lastCapture_;
};

}  // namespace tavorin::e2e
