// The desktop platform on Windows: the two windows, the clock, the registry
// and the per-user settings store.
#pragma once

#include <memory>

#include "platform/platform.h"
#include "platform/win32/clock_window_win32.h"
#include "platform/win32/help_window_win32.h"
#include "platform/win32/pictures.h"
#include "platform/win32/windows_headers.h"

namespace tavorin {
class MainFrm;
class AboutFrm;
}  // namespace tavorin

namespace tavorin::win32 {

class Win32Platform final : public Platform {
 public:
  explicit Win32Platform(HINSTANCE instance);
  ~Win32Platform() override;

  // Creates the clock window (hidden); the help window follows on first use.
  void CreateWindows(MainFrm& main, AboutFrm& about);
  // Runs the event loop until the process ends.
  int RunEventLoop();

  [[nodiscard]] HWND ClockHandle() const { return clock_->Handle(); }
  [[nodiscard]] HWND HelpHandle() const { return help_ ? help_->Handle() : nullptr; }

  void MakeSeeThrough() override;
  void SetCellGlyph(int cell, int digit) override;
  void SetCellTooltip(int cell, std::string_view text) override;
  void SetTimerInterval(Timer timer, std::uint32_t milliseconds) override;
  [[nodiscard]] float Left() const override;
  [[nodiscard]] float Top() const override;
  void SetLeft(float twips) override;
  void SetTop(float twips) override;
  void ShowClockWindow() override;
  void HideClockWindow() override;
  void SetTopMostBand(bool topMost) override;
  void End() override;
  void ShowHelpWindow() override;
  void HideHelpWindow() override;
  [[nodiscard]] std::int16_t HelpCheckState() override;
  void SetHelpCheckState(std::int16_t state) override;
  [[nodiscard]] LocalTime Now() const override;
  [[nodiscard]] std::string ExecutablePath() const override;
  [[nodiscard]] std::string GetSetting(std::string_view app, std::string_view section,
                                       std::string_view key,
                                       std::string_view fallback) const override;
  void SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                   std::string_view value) override;
  bool WriteRegistryString(RegistryRoot root, std::string_view keyPath, std::string_view name,
                           std::string_view data) override;

 private:
  HelpWindow& Help();

  HINSTANCE instance_;
  Pictures pictures_;
  AboutFrm* about_ = nullptr;
  std::unique_ptr<ClockWindow> clock_;
  std::unique_ptr<HelpWindow> help_;
};

}  // namespace tavorin::win32
