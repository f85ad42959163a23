// The third program of the shared tables: the core on the simulated desktop, in this
// process. Its screen is drawn from what its windows show, with the pictures library;
// its pointer is the desktop's; its time passes only while a test waits, so a scenario
// that waits ten seconds of the clock's time takes milliseconds.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/clock.h"
#include "platform/simulated/simulated_platform.h"
#include "support/clock_program.h"

namespace tavorin::e2e {

class SimulatedProgram final : public support::ClockProgram, private support::Hand {
 public:
  SimulatedProgram(const std::filesystem::path& assets, const std::filesystem::path& artifacts,
                   const std::string& testName, const support::ScreenLayout& layout);
  ~SimulatedProgram() override;

  [[nodiscard]] std::string Name() const override { return "simulated"; }
  [[nodiscard]] std::string WhyNot(support::Ability ability) const override;
  void SetDisplayScale(int dotsPerInch) override { desktop_.dotsPerInch = dotsPerInch; }
  void StoreSettings(const support::StoredSettings& settings) override;
  void StartClock(const std::map<std::string, std::string>& environment) override;
  std::optional<int> StartAnotherClock(std::chrono::milliseconds timeout) override;
  support::ClockWindow FindClockWindow() override;
  support::ClockWindow FindHelpWindow() override;
  void CloseHelpWindowByItsCloseBox() override;
  bool RefuseSettingsWrites() override;
  bool TooltipShown() override { return desktop_.TooltipShown().has_value(); }
  std::map<int, std::string> Tooltips() override;
  std::optional<std::string> TooltipOf(int cell) override;
  std::optional<std::string> LogonCommand() override { return desktop_.NextLogonStarts(); }
  void SimulateLogon() override;
  void MakeOwnLogonEntry() override;
  std::string LogonEntryText() override;
  void TurnOffInDesktopStartupSettings() override {
    desktop_.logonTurnedOffInDesktopSettings = true;
  }
  bool TurnedOffInDesktopStartupSettings() override {
    return desktop_.logonTurnedOffInDesktopSettings;
  }
  [[nodiscard]] support::ScreenPoint StoreOrigin(
      const support::ScreenLayout& layout) const override;
  [[nodiscard]] std::string OwnCommand() const override { return kExecutable; }
  bool ClockEnds(std::chrono::milliseconds timeout) override;
  std::string ClockState() override;
  std::optional<support::StoredSettings> ReadStoredSettings() override;
  support::XDisplay& x() override;
  [[nodiscard]] std::vector<support::XMonitor> Monitors() const override;
  const support::FaceReader& faces() override { return faces_; }
  support::Hand& hand() override { return *this; }
  support::Image Screenshot() override;
  [[nodiscard]] std::chrono::steady_clock::time_point Now() const override;
  void Pass(std::chrono::milliseconds duration) override;

  // The desktop itself, for the checks only it can make.
  simulated::SimulatedDesktop& desktop() { return desktop_; }

 private:
  static constexpr const char* kExecutable = "C:\\Program Files\\Tavorin\\tavorin.exe";

  // One start of the program: its platform and its core.
  struct Process {
    std::unique_ptr<simulated::SimulatedPlatform> platform;
    std::unique_ptr<Clock> clock;
    [[nodiscard]] const simulated::DesktopProgram& program() const { return platform->program(); }
  };
  Process& Launch(const std::string& executable);
  // The clock that runs now (the one that holds the claim); nothing while none does.
  [[nodiscard]] const Process* Running() const;

  // --- Hand ---
  void MoveTo(support::ScreenPoint point) override;
  void Press(unsigned button) override;
  void Release(unsigned button) override;
  unsigned long WindowUnderPointer() override;

  int width_;
  int height_;
  support::FaceReader faces_;
  simulated::SimulatedDesktop desktop_;
  std::vector<std::unique_ptr<Process>> processes_;
  Process* started_ = nullptr;  // what the test (or a logon) started last
};

}  // namespace tavorin::e2e
