// The desktop platform on Windows: the two windows, the clock, the registry
// and the per-user settings store.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "platform/platform.h"
#include "platform/win32/com_ref.h"
#include "platform/win32/face_window.h"
#include "platform/win32/help_window.h"
#include "platform/win32/problem_balloon.h"
#include "platform/win32/raii.h"
#include "platform/win32/windows_headers.h"

namespace tavorin::win32 {

class Win32Platform final : public Platform {
 public:
  explicit Win32Platform(HINSTANCE instance);
  ~Win32Platform() override;

  // Creates the clock window, hidden, reporting to `events`; the help window
  // follows on first use.
  void Open(PlatformEvents& events);
  // Opens, reports the load, then runs the event loop until the process ends.
  int Run(PlatformEvents& events);

  [[nodiscard]] HWND ClockHandle() const { return clock_->Handle(); }
  [[nodiscard]] HWND HelpHandle() const { return help_ ? help_->Handle() : nullptr; }
  // The help window, made hidden if it is not made yet (its first show makes it).
  HWND MakeHelpWindow();

  void MakeSeeThrough() override;
  void UpdateFaceCells(const std::vector<FaceCellView>& changed) override;
  [[nodiscard]] int DisplayScale() const override { return clock_->DisplayScale(); }
  void SetTimerInterval(Timer timer, std::uint32_t milliseconds) override;
  [[nodiscard]] PixelPoint WindowPosition() const override;
  void MoveWindowTo(PixelPoint topLeft) override;
  void ShowClockWindow() override;
  void HideClockWindow() override;
  void SetTopMostBand(bool topMost) override;
  void End() override;
  void TakeKeyboardFocus() override { clock_->TakeFocus(); }
  void GiveKeyboardFocusBack() override { clock_->GiveFocusBack(); }
  void ShowKeyboardFocus(int cell) override { clock_->ShowFocusRing(cell); }
  void Announce(const AccessibleNews& news) override { clock_->Announce(news); }
  void ShowHelpWindow(const HelpWindowView& view) override;
  void HideHelpWindow() override;
  [[nodiscard]] LocalTime Now() const override;
  [[nodiscard]] std::string ExecutablePath() const override;
  [[nodiscard]] std::optional<std::string> ReadSetting(std::string_view key) const override;
  void WriteSetting(std::string_view key, std::string_view value) override;
  LogonStart SetStartAtLogon(bool on, std::string_view program) override;
  [[nodiscard]] LogonStart StartAtLogon(std::string_view program) const override;
  [[nodiscard]] DesktopWords Words() const override;
  void HoldPointer(bool hold) override;
  // The clock moves itself: its captured pointer's places are true mid-move.
  [[nodiscard]] bool MoveWindowWithPointer() override { return false; }
  [[nodiscard]] std::vector<Monitor> Monitors() const override;
  [[nodiscard]] ClaimOutcome ClaimOnlyClock() override;
  [[nodiscard]] RevealOutcome RevealRunningClock(std::chrono::milliseconds patience) override;
  [[nodiscard]] StoreProblem CommitSettings() override;
  [[nodiscard]] StoreProblem LogonProblem() const override { return logonProblem_; }
  void ShowProblem(std::string_view message, ProblemNotePlace place) override;

 private:
  HINSTANCE instance_;
  // Held for the life of the process: the one clock of this session.
  Owned<HANDLE, CloseKernelHandle> onlyClock_;
  PlatformEvents* events_ = nullptr;
  std::unique_ptr<FaceWindow> clock_;
  std::unique_ptr<HelpWindow> help_;
  // Settings whose stored value could not be read (not merely missing): never written
  // over, so that a passing or locked-out read loses nothing.
  mutable std::set<std::string, std::less<>> unreadSettings_;
  // The start-up's application of the stored choice has happened.
  // The first value the registry refused since the last commit; what the last change
  // of start at logon could not do; the balloon that tells of either.
  StoreProblem unsavedSetting_;
  StoreProblem logonProblem_;
  ProblemBalloon problem_;
};

}  // namespace tavorin::win32
