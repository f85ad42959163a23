#include "clock_window/main_frm.h"

#include <cmath>

#include "clock_window/face_placement.h"
#include "clock_window/face_pointer.h"
#include "clock_window/face_reading.h"
#include "clock_window/tick_schedule.h"
#include "clock_window/twips.h"
#include "core/face_layout.h"
#include "core/hot_spots.h"
#include "core/spoken_news.h"
#include "settings/settings_record.h"

namespace tavorin {

namespace {

// The first colon names what its next press does: stop what will start at the next
// logon, or make it start, in the desktop's words. Blocked names the desktop's switch
// that holds the entry off: the clock never overrides the user's choice there. A start
// the desktop could not be given says why, so the tip claims nothing it cannot do.
std::string RunAtLogonTooltip(LogonStart start, const DesktopWords& words,
                              const StoreProblem& problem) {
  switch (start) {
    case LogonStart::Off:
      if (problem.Happened()) {
        return std::string(words.runAtLogon) + " (Not Possible: " + problem.reason + ")";
      }
      return std::string(words.runAtLogon);
    case LogonStart::BlockedByUser:
      return std::string(words.runAtLogonBlocked);
    case LogonStart::On:
      break;
  }
  return std::string(kTipRunManually);
}

}  // namespace

MainFrm::MainFrm(Platform& platform, AboutFrm& about) : platform_(platform), about_(about) {}

void MainFrm::Load() {
  platform_.MakeSeeThrough();
  face_.SetScale(pictures::Scale(platform_.DisplayScale()));
  LoadSettings();
  // A position saved on a monitor that is gone would start the clock out of reach.
  const FacePlacement placed =
      Place(PixelPoint{TwipsToPixels(state_.SavedLeft), TwipsToPixels(state_.SavedTop)});
  displaced_ = placed.displaced;
  MoveWindowTo(PixelsToTwips(placed.topLeft.x), PixelsToTwips(placed.topLeft.y));
  // Fill the face before the window first shows, so it never appears with holes.
  Timer1Tick();
  ApplyTopMost();  // first shown here
  // A start only reads what the next logon does: an entry the user made, or a value
  // another clock of theirs wrote, stays as it is until the first colon is pressed.
  ShowStartAtLogon(platform_.StartAtLogon(platform_.ExecutablePath()), StoreProblem{});
  // Writes only what the store lacks or holds otherwise: nothing on a start with
  // nothing to change.
  SaveSettings();
  about_.SetCheck1(static_cast<std::int16_t>(state_.ShowAbout), *this);
  if (state_.ShowAbout != 0) {
    about_.Show();
  }
}

void MainFrm::QueryClose() {
  // A logoff or a close in the middle of a drag: the place the window stands at now
  // is kept, as the release would have kept it. Writes nothing when nothing changed.
  SaveSettings();
  platform_.End();
}

FacePlacement MainFrm::Place(PixelPoint wanted, PlacementMoment moment) const {
  const PixelRect left_end = face_.CellBounds(kHideCell);
  const PixelRect right_end = face_.CellBounds(kExitCell);
  const PixelRect move = face_.CellBounds(kMoveCell);
  const PixelRect face{wanted.x + left_end.left, wanted.y + left_end.top,
                       wanted.x + right_end.right, wanted.y + right_end.bottom};
  const PixelRect moveInFace{move.left - left_end.left, move.top - left_end.top,
                             move.right - left_end.left, move.bottom - left_end.top};
  return PlaceFace(face, moveInFace, platform_.Monitors(), moment);
}

void MainFrm::DisplayChanged() {
  // A window moved to a display of another scale: its cells lie elsewhere now.
  face_.SetScale(pictures::Scale(platform_.DisplayScale()));
  ShowFaceChanges();
  // Until the user acts, the clock belongs where it was saved: when that monitor is
  // back, so is the clock.
  const PixelPoint wanted =
      displaced_ ? PixelPoint{TwipsToPixels(storedPlace_.left), TwipsToPixels(storedPlace_.top)}
                 : platform_.WindowPosition();
  const FacePlacement placed = Place(wanted, PlacementMoment::kDisplayChange);
  const PixelPoint now = platform_.WindowPosition();
  if (placed.topLeft.x != now.x || placed.topLeft.y != now.y) {
    platform_.MoveWindowTo(placed.topLeft);
  }
  displaced_ = placed.displaced;
}

void MainFrm::UserActed() { displaced_ = false; }

void MainFrm::WindowPlaced() {
  // The store holds where the clock stands, not where it asked to go; a place kept
  // for a monitor that is gone stays until the user acts.
  if (!displaced_ && (Left() != storedPlace_.left || Top() != storedPlace_.top)) {
    SaveSettings();
  }
}

void MainFrm::Reveal() {
  // Ends a timed hide, then shows and raises the window in its band.
  platform_.SetTimerInterval(Timer::TimedHide, 0);
  ApplyTopMost();
}

void MainFrm::Timer1Tick() {
  // One reading per tick: every cell of the face comes from the same instant.
  const LocalTime now = platform_.Now();
  RefreshFace(now);
  platform_.SetTimerInterval(Timer::FaceTick, DelayToNextSecond(now.millisecond));
}

void MainFrm::TimeChanged() { Timer1Tick(); }

void MainFrm::RefreshFace(const LocalTime& now) {
  const DateOrder order = state_.AmerEuro != kFalse ? DateOrder::MonthFirst : DateOrder::DayFirst;
  const FaceDigits digits = DigitsFor(now, order);
  for (int cell = 0; cell < kDigitCellCount; ++cell) {
    face_.SetGlyph(cell, digits[cell]);
  }
  if (shownOrder_ != order) {
    for (int cell = 6; cell <= 9; ++cell) {
      face_.SetTooltip(cell, DateCellTooltip(cell, order));
    }
    shownOrder_ = order;
  }
  ShowFaceChanges();
}

void MainFrm::Timer2Tick() {
  platform_.ShowClockWindow();
  platform_.SetTimerInterval(Timer::TimedHide, 0);
  platform_.Announce({AccessibleNews::Kind::Shown, -1, std::string(kSaidShown)});
}

void MainFrm::Image2MouseDown(std::int16_t index, std::int16_t /*button*/, double x, double y) {
  UserActed();
  // Any button runs the command: the face has no context menu to compete with.
  switch (index) {
    case kRunAtLogonCell:
      state_.Startup = Toggled(state_.Startup);
      ApplyStartup();
      AnnounceToggle(kRunAtLogonCell);
      break;
    case kTopMostCell:
      state_.TopMost = Toggled(state_.TopMost);
      ApplyTopMost();
      SaveSettings();
      AnnounceToggle(kTopMostCell);
      break;
    case kMoveCell:
      state_.DragOriginX = static_cast<std::int32_t>(std::nearbyint(x));
      state_.DragOriginY = static_cast<std::int32_t>(std::nearbyint(y));
      break;
    case kSwapCell:
      state_.AmerEuro = Toggled(state_.AmerEuro);
      SaveSettings();
      RefreshFace(platform_.Now());
      platform_.Announce({AccessibleNews::Kind::DateOrderSwapped, kSwapCell, Describe().name});
      break;
    case kHelpCell:
      about_.Show(pressedWithoutPointer_);
      break;
    case kHideCell:
      // Said while the clock still shows, so a screen reader still hears it.
      platform_.Announce({AccessibleNews::Kind::Hidden, kHideCell, std::string(kSaidHidden)});
      platform_.HideClockWindow();
      // A hide during one restarts the ten seconds.
      platform_.SetTimerInterval(Timer::TimedHide, kHideMilliseconds);
      break;
    case kExitCell:
      platform_.End();
      break;
    default:
      break;
  }
}

void MainFrm::Image2MouseMove(std::int16_t index, std::int16_t button, double x, double y) {
  if (index != kMoveCell || button != kLeftButton) {
    return;
  }
  MoveWindowTo(x - state_.DragOriginX + Left(), y - state_.DragOriginY + Top());
}

void MainFrm::Image2MouseUp(std::int16_t /*index*/, std::int16_t /*button*/, double /*x*/,
                            double /*y*/) {
  SaveSettings();
}

void MainFrm::LoadSettings() {
  stored_ = ReadStoredTexts(platform_);
  const LoadedSettings loaded = ConvertSettings(stored_);
  state_.SavedLeft = loaded.left;
  state_.SavedTop = loaded.top;
  storedPlace_ = {static_cast<double>(loaded.left), static_cast<double>(loaded.top)};
  state_.AmerEuro = loaded.amerEuro;
  state_.TopMost = loaded.topMost;
  state_.Startup = loaded.startup;
  state_.ShowAbout = loaded.showAbout;
}

void MainFrm::SaveSettings() {
  // A clock moved off a vanished monitor keeps the stored place until the user acts.
  const double left = displaced_ ? storedPlace_.left : Left();
  const double top = displaced_ ? storedPlace_.top : Top();
  const StoreProblem problem = WriteChangedSettings(
      platform_,
      SettingsToSave{left, top, state_.AmerEuro, state_.TopMost, state_.Startup, state_.ShowAbout},
      stored_);
  storedPlace_ = {left, top};
  Tell(UserStore::Settings, problem);
}

void MainFrm::Tell(UserStore store, const StoreProblem& outcome) {
  const std::string message = problems_.After(store, outcome);
  if (!message.empty()) {
    TellUser(platform_, message, FaceOnScreen());
  }
}

void MainFrm::ApplyStartup() {
  const LogonStart start =
      platform_.SetStartAtLogon(state_.Startup != kFalse, platform_.ExecutablePath());
  const StoreProblem problem = platform_.LogonProblem();
  ShowStartAtLogon(start, problem);
  Tell(UserStore::StartAtLogon, problem);
  SaveSettings();
}

void MainFrm::ShowStartAtLogon(LogonStart start, const StoreProblem& problem) {
  // The flag follows what the next logon will really do (an entry the user made, a
  // value the clock may not change, a write the desktop refused), so the next press
  // does what the tooltip says.
  state_.Startup = ToFlag(start != LogonStart::Off);
  SetTooltip(kRunAtLogonCell, RunAtLogonTooltip(start, platform_.Words(), problem));
}

void MainFrm::ApplyTopMost() {
  // Placing the window in or out of the band also shows it.
  const bool topMost = state_.TopMost != kFalse;
  platform_.SetTopMostBand(topMost);
  SetTooltip(kTopMostCell, topMost ? kTipNotTopMost : kTipTopMost);
}

void MainFrm::SetTooltip(int cell, std::string_view text) {
  face_.SetTooltip(cell, text);
  ShowFaceChanges();
}

void MainFrm::ShowFaceChanges() {
  const std::vector<FaceCellView> changed = face_.TakeChanged();
  if (!changed.empty()) {
    platform_.UpdateFaceCells(changed);
  }
}

AccessibleClockWindow MainFrm::Describe() const {
  FaceDigits shown{};
  for (int cell = 0; cell < kDigitCellCount; ++cell) {
    shown.at(cell) = face_.Glyph(cell);
  }
  AccessibleClockWindow window{FaceReading(shown, shownOrder_.value_or(DateOrder::DayFirst)), {}};
  for (const HotSpot& spot : kHotSpots) {
    AccessibleButton button;
    button.cell = spot.cell;
    button.bounds = face_.CellBounds(spot.cell);
    button.name = face_.Tooltip(spot.cell);
    button.pressable = spot.pressable;
    // The two settings are toggle buttons named by what they are; their tooltips, which
    // say what a press does now, describe them.
    if (spot.cell == kTopMostCell || spot.cell == kRunAtLogonCell) {
      button.toggle = true;
      button.description = std::move(button.name);
      button.name = spot.cell == kTopMostCell ? std::string(kTopMostName)
                                              : std::string(platform_.Words().runAtLogon);
      button.checked = (spot.cell == kTopMostCell ? state_.TopMost : state_.Startup) != kFalse;
    }
    window.buttons.push_back(std::move(button));
  }
  return window;
}

void MainFrm::AnnounceToggle(int cell) {
  for (const AccessibleButton& button : Describe().buttons) {
    if (button.cell == cell) {
      platform_.Announce({AccessibleNews::Kind::Toggled, cell,
                          button.name + ", " + std::string(button.checked ? kSaidOn : kSaidOff)});
    }
  }
}

void MainFrm::PressHotSpot(int cell) {
  const HotSpot* spot = HotSpotOnCell(cell);
  if (spot == nullptr || !spot->pressable) {
    return;
  }
  // Not a pointer's press: a help window it opens shows its focus from the start.
  pressedWithoutPointer_ = true;
  Image2MouseDown(static_cast<std::int16_t>(cell), kLeftButton, 0, 0);
  Image2MouseUp(static_cast<std::int16_t>(cell), kLeftButton, 0, 0);
  pressedWithoutPointer_ = false;
}

PixelRect MainFrm::FaceOnScreen() const {
  const PixelRect first = face_.CellBounds(kHideCell);
  const PixelRect last = face_.CellBounds(kExitCell);
  const PixelPoint window = platform_.WindowPosition();
  return {window.x + first.left, window.y + first.top, window.x + last.right,
          window.y + last.bottom};
}

double MainFrm::Left() const { return PixelsToTwips(platform_.WindowPosition().x); }

double MainFrm::Top() const { return PixelsToTwips(platform_.WindowPosition().y); }

void MainFrm::MoveWindowTo(double leftTwips, double topTwips) {
  platform_.MoveWindowTo(PixelPoint{TwipsToPixels(leftTwips), TwipsToPixels(topTwips)});
}

}  // namespace tavorin
