// The clock window: its start-up, the face refresh, the hot spots and the timed hide.
// MainFrm, Timer1Tick and Image2Mouse* keep the design's form and handler names on purpose, so
// that each rule can be found beside the design it was written from.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "clock_window/clock_state.h"
#include "clock_window/face_digits.h"
#include "clock_window/face_model.h"
#include "clock_window/face_placement.h"
#include "core/face_layout.h"
#include "help_window/about_frm.h"
#include "platform/platform.h"
#include "settings/problem_notice.h"
#include "settings/settings_record.h"

namespace tavorin {

class MainFrm final : public AboutFrm::Host {
 public:
  // The timed hide: one timeout of ten seconds, so a hidden clock wakes no more often
  // than a shown one.
  static constexpr std::uint32_t kHideMilliseconds = 10000;

  MainFrm(Platform& platform, AboutFrm& about);

  // --- Events from the platform --------------------------------------------
  // Called once when the window is created, before it is first shown.
  void Load();
  // The window system asks the window to close (Alt+F4, logoff, another program):
  // what a drag under way changed is saved, then the program ends as through the
  // Exit cell.
  void QueryClose();
  void Timer1Tick();
  // The timed hide's timeout: the clock shows again.
  void Timer2Tick();
  // The system time jumped or the machine woke up: the face is stale now.
  void TimeChanged();
  // The monitors changed: a face no longer in reach is brought back into view.
  void DisplayChanged();
  // Another start asked for this clock: end a timed hide, show and raise the window.
  void Reveal();
  // The user pressed the face or clicked the help window's box: from now on saves
  // write where the clock stands, even if it had to be moved from its saved place.
  void UserActed();
  // The desktop put the window elsewhere than it asked: the store follows where it stands.
  void WindowPlaced();
  // Pointer on face cell `index`, as FacePointer decides it; `button` the face_pointer.h
  // bits; x and y in twips from the cell's corner.
  void Image2MouseDown(std::int16_t index, std::int16_t button, double x, double y);
  void Image2MouseMove(std::int16_t index, std::int16_t button, double x, double y);
  void Image2MouseUp(std::int16_t index, std::int16_t button, double x, double y);

  // --- Shared with the help window -----------------------------------------
  [[nodiscard]] std::int32_t ShowAbout() const { return state_.ShowAbout; }
  void SetShowAbout(std::int32_t value) override { state_.ShowAbout = value; }
  // Writes the settings that differ from the store, the live window position among them.
  void SaveSettings() override;

  [[nodiscard]] const ClockState& State() const { return state_; }
  // The face's rectangle on the desktop, where the window stands now.
  [[nodiscard]] PixelRect FaceOnScreen() const;
  // What the face shows and where its cells lie: the pointer rules and the platforms'
  // hit tests read it.
  [[nodiscard]] const FaceModel& Face() const { return face_; }

  // --- Assistive technology ------------------------------------------------
  // The face as it shows now: its reading, and the hot spots named as their tooltips.
  [[nodiscard]] AccessibleClockWindow Describe() const;
  // A hot spot's default action: what a left click on it does. Move's click only
  // starts a drag, so it has none.
  void PressHotSpot(int cell);

 private:
  void LoadSettings();
  // Where a face wanted at `wanted` (window corner) may open on today's monitors.
  [[nodiscard]] FacePlacement Place(PixelPoint wanted,
                                    PlacementMoment moment = PlacementMoment::kStart) const;
  // The user pressed the first colon: apply the flag through the desktop.
  void ApplyStartup();
  void ShowStartAtLogon(LogonStart start, const StoreProblem& problem);
  // Tells the user of a store that could not be written, when the notice says so.
  void Tell(UserStore store, const StoreProblem& outcome);
  void ApplyTopMost();
  // Tells assistive technology the new state of the toggle on `cell`.
  void AnnounceToggle(int cell);
  void RefreshFace(const LocalTime& now);
  void SetTooltip(int cell, std::string_view text);
  // Hands the platform the cells the face model changed, if any.
  void ShowFaceChanges();
  // The window's position in twips.
  [[nodiscard]] double Left() const;
  [[nodiscard]] double Top() const;
  // Both coordinates in one move, so that a drag step moves the window once.
  void MoveWindowTo(double leftTwips, double topTwips);

  Platform& platform_;
  AboutFrm& about_;
  ClockState state_;
  // What the face shows now, so that a refresh touches only changed cells.
  FaceModel face_;
  std::optional<DateOrder> shownOrder_;
  // The position the store holds now, twips.
  struct StoredPosition {
    double left = 0;
    double top = 0;
  };
  StoredPosition storedPlace_;
  // Each setting's text in the store, as this clock last read or wrote it.
  StoredTexts stored_{};
  // The clock stands elsewhere than its stored place, and the user has not acted yet.
  bool displaced_ = false;
  // A press made by the keyboard route or an assistive client, while it runs.
  bool pressedWithoutPointer_ = false;
  ProblemNotice problems_;
};

}  // namespace tavorin
