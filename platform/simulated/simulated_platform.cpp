/*
 * Joins one program to the simulated desktop for its own lifetime, copies face and help views into
 * that program's record, and answers claims and settings from the state the desktop's programs
 * share.
 */
#include "platform/simulated/simulated_platform.h"

#include <utility>

namespace tavorin::simulated {

SimulatedPlatform::SimulatedPlatform(SimulatedDesktop& desktop, std::string executable)
    : desktop_(desktop), program_(desktop.Join(std::move(executable))) {}

SimulatedPlatform::~SimulatedPlatform() { desktop_.Leave(program_); }

void SimulatedPlatform::UpdateFaceCells(const std::vector<FaceCellView>& changed) {
  for (const FaceCellView& view : changed) {
    // Digit cells come first, so a cell at or past `kDigitCellCount` takes a design and a tooltip
    // but no glyph.
    if (view.cell < kDigitCellCount) {
      program_.clock.glyphs.at(view.cell) = view.glyph;
    }
    program_.clock.designs.at(view.cell) = view.design;
    program_.clock.tooltips.at(view.cell) = view.tooltip;
  }
}

void SimulatedPlatform::ShowHelpWindow(const HelpWindowView& view) {
  program_.help.checked = view.boxChecked;
  program_.help.view = view;
  desktop_.ShowHelp(program_);
}

ClaimOutcome SimulatedPlatform::ClaimOnlyClock() {
  // A lost claim goes before `claimProblem`: the answer is HeldElsewhere with no text, even while
  // a problem is set.
  if (!desktop_.Claim(program_)) {
    return {OnlyClockClaim::HeldElsewhere, {}};
  }
  return desktop_.claimProblem.empty()
             ? ClaimOutcome{}
             : ClaimOutcome{OnlyClockClaim::CannotBeKept, desktop_.claimProblem};
}

std::optional<std::string> SimulatedPlatform::ReadSetting(std::string_view key) const {
  const auto found = desktop_.settings.find(key);
  if (found == desktop_.settings.end()) {
    return std::nullopt;
  }
  return found->second;
}

}  // namespace tavorin::simulated
