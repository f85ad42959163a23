// The clock program under test as the Windows build under Wine: its own X
// display, its own Wine prefix with a wineserver, tavorin.exe, and the tools to
// look at them (tavorin_probe.exe, reg.exe). Torn down in reverse order: the
// clock, the wineserver, the display, the files.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "support/child_process.h"
#include "support/clock_program.h"
#include "support/face_reader.h"
#include "support/probe.h"
#include "support/temp_dir.h"
#include "support/wine_prefix.h"
#include "support/wine_registry.h"
#include "support/x_display.h"
#include "support/xvfb_display.h"

namespace tavorin::support {

inline constexpr const char* kClockClass = "TavorinClock";
inline constexpr const char* kAboutClass = "TavorinAbout";

struct HarnessPaths {
  std::filesystem::path exe;           // tavorin.exe
  std::filesystem::path probe;         // tavorin_probe.exe
  std::filesystem::path assets;        // the face pictures
  std::filesystem::path wineTemplate;  // booted prefix, shared by the build tree
  std::filesystem::path artifacts;     // where failing runs leave their evidence
};

class WineClock : public ClockProgram {
 public:
  // `name` names the evidence folder; one per test.
  WineClock(const std::string& name, const HarnessPaths& paths,
            const ScreenLayout& layout = OneMonitor());
  ~WineClock() override;

  [[nodiscard]] std::string Name() const override { return "windows"; }
  [[nodiscard]] std::string WhyNot(Ability /*ability*/) const override { return {}; }
  void SetDisplayScale(int dotsPerInch) override;
  void StoreSettings(const StoredSettings& settings) override;
  void StartClock(const std::map<std::string, std::string>& environment = {}) override;
  std::optional<int> StartAnotherClock(std::chrono::milliseconds timeout) override;
  ClockWindow FindClockWindow() override { return OnTheXScreen(probe_.Window(kClockClass)); }
  ClockWindow FindHelpWindow() override { return OnTheXScreen(probe_.Window(kAboutClass)); }
  void CloseHelpWindowByItsCloseBox() override { probe_.Close(kAboutClass); }
  bool TooltipShown() override { return probe_.ShownTooltip(kClockClass) >= 0; }
  std::map<int, std::string> Tooltips() override { return probe_.Tooltips(kClockClass); }
  std::optional<std::string> TooltipOf(int cell) override {
    const std::map<int, std::string> tips = Tooltips();
    const auto found = tips.find(cell);
    return found == tips.end() ? std::nullopt : std::optional<std::string>(found->second);
  }
  std::optional<std::string> LogonCommand() override;
  void SimulateLogon() override;
  void MakeOwnLogonEntry() override;
  std::string LogonEntryText() override;
  void TurnOffInDesktopStartupSettings() override;
  bool RefuseSettingsWrites() override;
  bool TurnedOffInDesktopStartupSettings() override;
  [[nodiscard]] std::string OwnCommand() const override;
  [[nodiscard]] ScreenPoint StoreOrigin(const ScreenLayout& layout) const override;
  std::optional<StoredSettings> ReadStoredSettings() override {
    return registry_.Values(kSettingsKey);
  }
  XDisplay& x() override { return x_; }
  [[nodiscard]] std::vector<XMonitor> Monitors() const override { return display_.Monitors(); }
  const FaceReader& faces() override { return faces_; }

  // Waits until the clock window is shown and every digit cell shows a glyph,
  // which happens only once start-up has run to its end. Nothing when not in time.
  std::optional<WindowInfo> WaitForRunningClock();

  [[nodiscard]] const HarnessPaths& paths() const { return paths_; }
  WineRegistry& registry() { return registry_; }
  Probe& probe() { return probe_; }
  WinePrefix& wine() { return prefix_; }
  // Where Windows' 0,0 lies on the X screen.
  [[nodiscard]] ScreenPoint WindowsOrigin() const { return StoreOrigin(layout_); }

 private:
  // Windows puts the primary monitor's corner at 0,0; X puts the screen's there.
  [[nodiscard]] ClockWindow OnTheXScreen(ClockWindow window) const;

  HarnessPaths paths_;
  ScreenLayout layout_;
  FaceReader faces_;
  TempDir work_;
  XvfbDisplay display_;
  XDisplay x_;
  WinePrefix prefix_;
  WineRegistry registry_;
  Probe probe_;
};

}  // namespace tavorin::support
