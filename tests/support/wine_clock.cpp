#include "support/wine_clock.h"

#include <exception>
#include <stdexcept>
#include <system_error>

#include "support/wait.h"

namespace tavorin::support {

WineClock::WineClock(const std::string& name, const HarnessPaths& paths, const ScreenLayout& layout)
    : ClockProgram(paths.artifacts, name),
      paths_(paths),
      layout_(layout),
      faces_(paths.assets),
      work_("tavorin-e2e"),
      display_(evidence() / "xvfb.log", layout),
      x_(display_.name()),
      prefix_(paths.wineTemplate, work_.path(), display_.name(), evidence() / "wine-commands.log"),
      registry_(prefix_),
      probe_(prefix_, paths.probe) {
  if (!layout.monitors.empty()) {
    // Wine 8 shows RandR's monitors to programs only this way; its desktop reads the
    // choice once, with the prefix's first window, so before anything shows one.
    registry_.Set(R"(HKCU\Software\Wine\X11 Driver)", "UseXRandR", "N");
  }
  // The first Wine program starts Wine's own background programs; they keep
  // their parent's output open, so give them this log rather than a capture.
  prefix_.Start({paths_.probe.string(), "window", kClockClass}, evidence() / "wine-startup.log")
      .WaitForExit(kStartTimeout);
}

WineClock::~WineClock() {
  if (clock_) {
    clock_->Stop();
  }
}

void WineClock::StartClock(const std::map<std::string, std::string>& environment) {
  clock_ = std::make_unique<ChildProcess>(
      prefix_.Start({paths_.exe.string()}, evidence() / "tavorin.log", environment));
}

std::optional<WindowInfo> WineClock::WaitForRunningClock() {
  if (!WaitForClockFace()) {
    return std::nullopt;
  }
  return probe_.Window(kClockClass);
}

void WineClock::SetDisplayScale(int dotsPerInch) {
  // Wine reads it at a program's start.
  const CommandResult set =
      prefix_.Run({"reg", "add", "HKCU\\Control Panel\\Desktop", "/v", "LogPixels", "/t",
                   "REG_DWORD", "/d", std::to_string(dotsPerInch), "/f"});
  if (set.exitCode != 0) {
    throw std::runtime_error("reg add LogPixels failed: " + set.output);
  }
}

void WineClock::StoreSettings(const StoredSettings& settings) {
  registry_.SetAll(kSettingsKey, settings, /*replace=*/true);
}

std::optional<int> WineClock::StartAnotherClock(std::chrono::milliseconds timeout) {
  ChildProcess another = prefix_.Start({paths_.exe.string()}, evidence() / "another-clock.log");
  return another.WaitForExit(timeout);
}

namespace {

// Whether Task Manager's switch in `key` turns the Run value off; Wine itself
// ignores it, Windows honours it at logon.
bool DisabledBy(WineRegistry& registry, const char* key) {
  const std::optional<std::string> data = registry.Value(key, kRunValue);
  return data && data->size() >= 2 && (data->substr(0, 2) == "03" || data->substr(0, 2) == "07");
}

}  // namespace

std::optional<std::string> WineClock::LogonCommand() {
  // What Windows runs at logon: the user's Run value whenever it is there, the
  // machine's unless it holds the marker of a start turned off, each unless Task
  // Manager's switch in its hive turns it off.
  std::optional<std::string> user = registry_.Value(kUserRunKey, kRunValue);
  if (user && DisabledBy(registry_, kUserStartupApprovedKey)) {
    user.reset();
  }
  std::optional<std::string> machine = registry_.Value(kRunKey, kRunValue);
  if (machine && (*machine == kRunOffMarker || DisabledBy(registry_, kMachineStartupApprovedKey))) {
    machine.reset();
  }
  return user ? user : machine;
}

void WineClock::SimulateLogon() {
  prefix_.Run({"wineboot"});  // starts what both Run keys name, as a logon does
}

void WineClock::MakeOwnLogonEntry() {
  // As typed into regedit: the program's path, no quotes.
  registry_.Set(kUserRunKey, kRunValue, WindowsPathOf(paths_.exe));
}

std::string WineClock::LogonEntryText() {
  return registry_.Value(kUserRunKey, kRunValue).value_or("");
}

void WineClock::TurnOffInDesktopStartupSettings() {
  // What Task Manager writes for a disabled entry: 3, then the time of the change.
  registry_.SetBinary(kUserStartupApprovedKey, kRunValue, "030000000000000000000000");
}

// Wine keeps the key's access while its wineserver runs: for this test alone.
bool WineClock::RefuseSettingsWrites() { return probe_.SetKeyAccess(kSettingsKey, "read"); }

bool WineClock::TurnedOffInDesktopStartupSettings() {
  return DisabledBy(registry_, kUserStartupApprovedKey);
}

ScreenPoint WineClock::StoreOrigin(const ScreenLayout& layout) const {
  for (const XMonitor& monitor : layout.monitors) {
    if (monitor.primary) {
      return {monitor.area.x, monitor.area.y};
    }
  }
  return {0, 0};
}

ClockWindow WineClock::OnTheXScreen(ClockWindow window) const {
  const ScreenPoint origin = StoreOrigin(layout_);
  window.left += origin.x;
  window.top += origin.y;
  window.clientLeft += origin.x;
  window.clientTop += origin.y;
  return window;
}

std::string WineClock::OwnCommand() const { return QuotedWindowsPathOf(paths_.exe); }

}  // namespace tavorin::support
