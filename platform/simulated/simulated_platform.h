// `Platform` over the simulated desktop: each call asks the desktop as a real platform
// asks its own, and nothing more. The desktop keeps the state (simulated_desktop.h).
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/simulated/simulated_desktop.h"

namespace tavorin::simulated {

// Forwards what concerns the desktop as a whole and writes some things, such as focus and
// announcements, straight into its own DesktopProgram record, which `program()` hands out. The
// object stands for that program's stay: it joins at construction and leaves at destruction, so
// the desktop must outlive it.
class SimulatedPlatform : public Platform {
 public:
  explicit SimulatedPlatform(SimulatedDesktop& desktop,
                             std::string executable = "C:\\Program Files\\Tavorin\\tavorin.exe");
  ~SimulatedPlatform() override;
  // A copy would refer to the same program and make it leave the desktop twice.
  SimulatedPlatform(const SimulatedPlatform&) = delete;
  SimulatedPlatform& operator=(const SimulatedPlatform&) = delete;

  // Where this program's reports go; then `Load` runs its start-up as the desktop does.
  void ReportTo(PlatformEvents& events) { desktop_.ReportTo(program_, events); }
  void Load() { desktop_.Load(program_); }
  [[nodiscard]] DesktopProgram& program() { return program_; }
  [[nodiscard]] const DesktopProgram& program() const { return program_; }

  // Goes one way: no call of this class clears the flag again.
  void MakeSeeThrough() override { program_.clock.seeThrough = true; }
  void UpdateFaceCells(const std::vector<FaceCellView>& changed) override;
  [[nodiscard]] int DisplayScale() const override { return desktop_.ScalePercent(); }
  void SetTimerInterval(Timer timer, std::uint32_t milliseconds) override {
    desktop_.SetTimer(program_, timer, milliseconds);
  }
  [[nodiscard]] PixelPoint WindowPosition() const override { return program_.clock.place; }
  void MoveWindowTo(PixelPoint topLeft) override { desktop_.MoveWindow(program_, topLeft); }
  void ShowClockWindow() override { desktop_.ShowWindow(program_); }
  void HideClockWindow() override { desktop_.HideWindow(program_); }
  void SetTopMostBand(bool topMost) override { desktop_.SetAbove(program_, topMost); }
  void HoldPointer(bool hold) override { desktop_.HoldPointer(program_, hold); }
  [[nodiscard]] bool MoveWindowWithPointer() override { return desktop_.MoveWithPointer(program_); }
  [[nodiscard]] std::vector<Monitor> Monitors() const override { return desktop_.monitors; }
  void End() override { desktop_.End(program_); }

  // Records whether the clock showed at this moment; a later show or hide through this class does
  // not rewrite it, so a focus taken while hidden can still be told afterwards.
  void TakeKeyboardFocus() override {
    program_.keyboardFocus = true;
    program_.shownWhenFocused = program_.clock.shown;
  }
  void GiveKeyboardFocusBack() override { program_.keyboardFocus = false; }
  void ShowKeyboardFocus(int cell) override { program_.focusRing = cell; }
  // The two lists grow together: entry 2 of `shownWhenTold` belongs to entry 2 of `news`, so an
  // append to one needs an append to the other.
  void Announce(const AccessibleNews& news) override {
    program_.news.push_back(news);
    program_.shownWhenTold.push_back(program_.clock.shown);
  }

  // The help window is made at its first show, as the core's view says.
  void ShowHelpWindow(const HelpWindowView& view) override;
  void HideHelpWindow() override { desktop_.HideHelp(program_); }

  // Const here, yet each call moves the desktop's wall clock on by `readingStep`: with a step of 5
  // ms, a second call reads 5 ms later than the first.
  [[nodiscard]] LocalTime Now() const override { return desktop_.ReadClock(); }
  [[nodiscard]] std::string ExecutablePath() const override { return program_.executable; }
  [[nodiscard]] std::optional<std::string> ReadSetting(std::string_view key) const override;
  void WriteSetting(std::string_view key, std::string_view value) override {
    desktop_.Write(program_, key, value);
  }
  LogonStart SetStartAtLogon(bool on, std::string_view program) override {
    return desktop_.SetStartAtLogon(program_, on, program);
  }
  [[nodiscard]] LogonStart StartAtLogon(std::string_view program) const override {
    return desktop_.StartAtLogon(program);
  }
  [[nodiscard]] DesktopWords Words() const override { return desktop_.words; }
  [[nodiscard]] ClaimOutcome ClaimOnlyClock() override;
  // The patience is dropped, so the answer cannot depend on how long the caller would wait.
  [[nodiscard]] RevealOutcome RevealRunningClock(std::chrono::milliseconds /*patience*/) override {
    return desktop_.Reveal();
  }
  [[nodiscard]] StoreProblem CommitSettings() override { return desktop_.Commit(program_); }
  [[nodiscard]] StoreProblem LogonProblem() const override { return program_.logonProblem; }
  // Messages pile up but the place is overwritten: after two problems `notes` holds both, and
  // `notePlace` only the second one's.
  void ShowProblem(std::string_view message, ProblemNotePlace place) override {
    program_.notes.emplace_back(message);
    program_.notePlace = place;
  }

 private:
  SimulatedDesktop& desktop_;
  // The desktop holds each record in its own `unique_ptr`, so this reference stays good when other
  // programs join.
  DesktopProgram& program_;
};

}  // namespace tavorin::simulated
