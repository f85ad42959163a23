// A platform made of plain fields, for tests: every call is logged in order and
// its effect kept, so tests can check both what happened and in which order.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/face_layout.h"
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
  std::map<std::string, std::string, std::less<>> store;  // key -> text
  // Start at logon as the desktop holds it (last asked, or set by a test), and what the
  // desktop answers (by default: as asked, or as held).
  bool startAtLogon = false;
  std::string logonProgram;
  std::optional<LogonStart> logonAnswer;
  // The desktop's words for start at logon; by default those of Windows.
  DesktopWords words{"Run When Windows Starts Up",
                     "Run When Windows Starts Up (Turned Off In Task Manager)",
                     {"Run When Windows", "Starts Or Not"}};
  // The desktop's monitors; none known unless a test sets them.
  std::vector<Monitor> monitors;
  // What every commit of the settings and every change of start at logon answer while
  // set (by default: they went through), and the problem messages shown, in order.
  StoreProblem saveProblem;
  StoreProblem logonProblem;
  std::vector<std::string> problemsShown;
  // Another clock of the session holds the claim; how often it was asked to show.
  bool otherClockRunning = false;
  int revealRequests = 0;

  // Each face cell as last drawn, and what it shows and says; -1: no glyph yet.
  std::array<FaceCellView, kCellCount> cellView{};
  std::array<int, kCellCount> cellGlyph{};
  std::array<std::string, kCellCount> cellTooltip{};
  // The window's display scale, percent.
  int scalePercent = 100;
  std::map<Timer, std::uint32_t> timerInterval;
  PixelPoint position;
  // The pointer held for a press; a hidden window loses it, which a desktop reports
  // after the call that hid it (OnPointerLost), as `pointerLost` tells a test to do.
  bool pointerHeld = false;
  bool pointerLost = false;
  // A desktop that moves the window with the pointer when asked, as X window managers
  // and Wayland compositors do; asked that many times.
  bool desktopMoves = false;
  int moveWithPointerAsks = 0;
  bool clockVisible = false;
  bool topMost = false;
  bool seeThrough = false;
  bool ended = false;
  mutable bool helpCreated = false;  // reading the box creates the window too
  bool helpVisible = false;
  int helpShowCount = 0;
  bool helpChecked = true;  // the box is created ticked

  mutable std::vector<std::string> log;

  FakePlatform();

  // Log entries that start with `prefix`, in order.
  [[nodiscard]] std::vector<std::string> LogOf(std::string_view prefix) const;
  // Position of the first log entry starting with `prefix`, or -1.
  [[nodiscard]] int IndexOf(std::string_view prefix, int from = 0) const;

  // --- Platform ---
  void MakeSeeThrough() override;
  // Logs "FaceGlyph <cell> <digit>" and "FaceTooltip <cell> <text>" for what changed.
  void UpdateFaceCells(const std::vector<FaceCellView>& changed) override;
  [[nodiscard]] int DisplayScale() const override { return scalePercent; }
  void SetTimerInterval(Timer timer, std::uint32_t milliseconds) override;
  [[nodiscard]] PixelPoint WindowPosition() const override { return position; }
  void MoveWindowTo(PixelPoint topLeft) override;
  void ShowClockWindow() override;
  void HideClockWindow() override;
  void SetTopMostBand(bool topMostBand) override;
  void End() override;
  void ShowHelpWindow() override;
  void HideHelpWindow() override;
  [[nodiscard]] bool HelpChecked() const override;
  void SetHelpChecked(bool checked) override;
  [[nodiscard]] LocalTime Now() const override;
  [[nodiscard]] std::string ExecutablePath() const override { return executablePath; }
  [[nodiscard]] std::optional<std::string> ReadSetting(std::string_view key) const override;
  void WriteSetting(std::string_view key, std::string_view value) override;
  LogonStart SetStartAtLogon(bool on, std::string_view program) override;
  [[nodiscard]] LogonStart StartAtLogon(std::string_view program) const override;
  [[nodiscard]] DesktopWords Words() const override { return words; }
  void HoldPointer(bool hold) override;
  // Counts the asks; answers desktopMoves.
  [[nodiscard]] bool MoveWindowWithPointer() override;
  [[nodiscard]] std::vector<Monitor> Monitors() const override { return monitors; }
  [[nodiscard]] bool ClaimOnlyClock() override;
  void RevealRunningClock() override;
  [[nodiscard]] StoreProblem CommitSettings() override;
  [[nodiscard]] StoreProblem LogonProblem() const override { return logonProblem; }
  void ShowProblem(std::string_view message) override;

 protected:
  void Record(std::string entry);

 private:
  void CreateHelp() const;
};

}  // namespace tavorin
