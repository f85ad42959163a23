/*
 * Imitates a desktop in memory: a call that changes something stores the result in a public field
 * and appends a line of text to one shared log. A test sets fields to choose the answers, runs the
 * code under test, then reads the fields for the outcome and the log for the order. Now,
 * ReadSetting and MoveWindowWithPointer add no log entry; the first and last count their calls
 * instead.
 */
#include "platform/fake/fake_platform.h"

#include <utility>

namespace tavorin {

// Starting from -1 lets a first glyph of 0 count as a change; with zeroed cells it would go
// unlogged.
FakePlatform::FakePlatform() { cellGlyph.fill(-1); }

// Matches by prefix, so "ClaimOnlyClock" also finds "ClaimOnlyClock refused".
std::vector<std::string> FakePlatform::LogOf(std::string_view prefix) const {
  std::vector<std::string> entries;
  for (const std::string& entry : log) {
    if (entry.starts_with(prefix)) {
      entries.push_back(entry);
    }
  }
  return entries;
}

// Passing the last hit plus one as `from` finds the next match; `from` must not be negative.
int FakePlatform::IndexOf(std::string_view prefix, int from) const {
  for (int i = from; i < static_cast<int>(log.size()); ++i) {
    if (log[i].starts_with(prefix)) {
      return i;
    }
  }
  return -1;
}

void FakePlatform::Record(std::string entry) { log.push_back(std::move(entry)); }

// Runs before the caller's own entry, so a first show logs "CreateHelpWindow" and then
// "ShowHelpWindow"; later calls log no creation.
void FakePlatform::CreateHelp() const {
  if (!helpCreated) {
    helpCreated = true;
    log.emplace_back("CreateHelpWindow");
  }
}

LocalTime FakePlatform::Now() const {
  ++clockReadCount;
  // A queued reading overwrites `now`, so once the queue is empty the clock stands at the last one
  // taken.
  if (!readings.empty()) {
    now = readings.front();
    readings.pop_front();
  }
  return now;
}

void FakePlatform::MakeSeeThrough() {
  seeThrough = true;
  Record("MakeSeeThrough");
}

void FakePlatform::UpdateFaceCells(const std::vector<FaceCellView>& changed) {
  for (const FaceCellView& view : changed) {
    const int cell = view.cell;
    // The view is stored even if nothing differs, but only differences are logged. at() throws for
    // a cell out of range.
    cellView.at(cell) = view;
    if (cellGlyph.at(cell) != view.glyph) {
      cellGlyph.at(cell) = view.glyph;
      Record("FaceGlyph " + std::to_string(cell) + " " + std::to_string(view.glyph));
    }
    if (cellTooltip.at(cell) != view.tooltip) {
      cellTooltip.at(cell) = view.tooltip;
      Record("FaceTooltip " + std::to_string(cell) + " " + view.tooltip);
    }
  }
}

void FakePlatform::SetTimerInterval(Timer timer, std::uint32_t milliseconds) {
  timerInterval[timer] = milliseconds;
  Record(std::string("SetTimerInterval ") +
         (timer == Timer::FaceTick ? "FaceTick " : "TimedHide ") + std::to_string(milliseconds));
}

void FakePlatform::MoveWindowTo(PixelPoint topLeft) {
  position = topLeft;
  Record("MoveWindowTo " + std::to_string(topLeft.x) + " " + std::to_string(topLeft.y));
}

void FakePlatform::ShowClockWindow() {
  clockVisible = true;
  Record("ShowClockWindow");
}

void FakePlatform::HideClockWindow() {
  clockVisible = false;
  // Only raises the flag; no method here calls back or lowers it again.
  if (pointerHeld) {
    pointerHeld = false;
    pointerLost = true;
  }
  Record("HideClockWindow");
}

void FakePlatform::SetTopMostBand(bool topMostBand) {
  topMost = topMostBand;
  // Either band makes the window visible, even after HideClockWindow, and without a
  // "ShowClockWindow" entry.
  clockVisible = true;
  Record(std::string("SetTopMostBand ") + (topMostBand ? "true" : "false"));
}

void FakePlatform::End() {
  ended = true;
  Record("End");
}

void FakePlatform::ShowHelpWindow() {
  CreateHelp();
  helpVisible = true;
  ++helpShowCount;
  Record("ShowHelpWindow");
}

void FakePlatform::HideHelpWindow() {
  CreateHelp();
  helpVisible = false;
  Record("HideHelpWindow");
}

bool FakePlatform::HelpChecked() const {
  CreateHelp();
  return helpChecked;
}

void FakePlatform::SetHelpChecked(bool checked) {
  CreateHelp();
  helpChecked = checked;
  Record(std::string("SetHelpChecked ") + (checked ? "true" : "false"));
}

std::optional<std::string> FakePlatform::ReadSetting(std::string_view key) const {
  const auto found = store.find(key);
  if (found == store.end()) {
    return std::nullopt;
  }
  return found->second;
}

void FakePlatform::WriteSetting(std::string_view key, std::string_view value) {
  // ReadSetting sees the new text at once, before any CommitSettings.
  store[std::string(key)] = std::string(value);
  Record("WriteSetting " + std::string(key) + " " + std::string(value));
}

void FakePlatform::HoldPointer(bool hold) {
  pointerHeld = hold;
  Record(std::string("HoldPointer ") + (hold ? "on" : "off"));
}

bool FakePlatform::MoveWindowWithPointer() {
  ++moveWithPointerAsks;
  return desktopMoves;
}

bool FakePlatform::ClaimOnlyClock() {
  Record(otherClockRunning ? "ClaimOnlyClock refused" : "ClaimOnlyClock");
  return !otherClockRunning;
}

void FakePlatform::RevealRunningClock() {
  ++revealRequests;
  Record("RevealRunningClock");
}

LogonStart FakePlatform::SetStartAtLogon(bool on, std::string_view program) {
  startAtLogon = on;
  logonProgram = std::string(program);
  Record(std::string("SetStartAtLogon ") + (on ? "on " : "off ") + logonProgram);
  // A set logonAnswer overrides the reply but not the stored wish: with Off set, asking for on
  // returns Off while startAtLogon becomes true.
  return logonAnswer.value_or(on ? LogonStart::On : LogonStart::Off);
}

LogonStart FakePlatform::StartAtLogon(std::string_view program) const {
  // Written to the log directly because Record is not const. `program` is logged but not compared
  // with logonProgram.
  log.push_back("StartAtLogon " + std::string(program));
  return logonAnswer.value_or(startAtLogon ? LogonStart::On : LogonStart::Off);
}

StoreProblem FakePlatform::CommitSettings() {
  Record("CommitSettings");
  return saveProblem;
}

void FakePlatform::ShowProblem(std::string_view message) {
  problemsShown.emplace_back(message);
  Record("ShowProblem " + std::string(message));
}

}  // namespace tavorin
