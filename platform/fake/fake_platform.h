// A platform made of plain fields, for tests: every call is logged in order and
// its effect kept, so tests can check both what happened and in which order.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "clock_window/face_layout.h"
#include "platform/platform.h"

namespace tavorin {

class FakePlatform : public Platform {
 public:
  // --- State a test can set or read ---
  // The clock reads `now`; queued readings, if any, are taken first, one per call.
  mutable LocalTime now{2000, 7, 8, 12, 34, 56, 0};
  mutable std::deque<LocalTime> readings;
  mutable int clockReadCount = 0;
  std::string executablePath = "C:\\Program Files\\Tavorin\\tavorin.exe";
  std::map<std::string, std::string> store;     // "App\\Section\\Key" -> text
  std::map<std::string, std::string> registry;  // "HKLM\\path\\name" -> data
  bool machineKeyRefuses = false;

  std::array<int, kCellCount> cellGlyph{};  // -1: no glyph yet
  std::array<std::string, kCellCount> cellTooltip{};
  std::map<Timer, std::uint32_t> timerInterval;
  float left = 0;
  float top = 0;
  bool clockVisible = false;
  bool topMost = false;
  bool seeThrough = false;
  bool ended = false;
  bool helpCreated = false;
  bool helpVisible = false;
  int helpShowCount = 0;
  std::int16_t helpCheck = 1;  // the box is created ticked

  std::vector<std::string> log;

  FakePlatform();

  // The key the store uses for a setting of the clock.
  static std::string SettingKey(std::string_view key);
  // Log entries that start with `prefix`, in order.
  [[nodiscard]] std::vector<std::string> LogOf(std::string_view prefix) const;
  // Position of the first log entry starting with `prefix`, or -1.
  [[nodiscard]] int IndexOf(std::string_view prefix, int from = 0) const;

  // --- Platform ---
  void MakeSeeThrough() override;
  void SetCellGlyph(int cell, int digit) override;
  void SetCellTooltip(int cell, std::string_view text) override;
  void SetTimerInterval(Timer timer, std::uint32_t milliseconds) override;
  [[nodiscard]] float Left() const override { return left; }
  [[nodiscard]] float Top() const override { return top; }
  void SetLeft(float twips) override;
  void SetTop(float twips) override;
  void ShowClockWindow() override;
  void HideClockWindow() override;
  void SetTopMostBand(bool topMostBand) override;
  void End() override;
  void ShowHelpWindow() override;
  void HideHelpWindow() override;
  [[nodiscard]] std::int16_t HelpCheckState() override;
  void SetHelpCheckState(std::int16_t state) override;
  [[nodiscard]] LocalTime Now() const override;
  [[nodiscard]] std::string ExecutablePath() const override { return executablePath; }
  [[nodiscard]] std::string GetSetting(std::string_view app, std::string_view section,
                                       std::string_view key,
                                       std::string_view fallback) const override;
  void SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                   std::string_view value) override;
  bool WriteRegistryString(RegistryRoot root, std::string_view keyPath, std::string_view name,
                           std::string_view data) override;

 private:
  void Record(std::string entry);
  void CreateHelp();
};

}  // namespace tavorin
