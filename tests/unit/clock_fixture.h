// The assembled program on the simulated desktop: the tests drive it as a user and a
// desktop do, and judge it by what the desktop holds afterwards.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/clock.h"
#include "platform/simulated/simulated_platform.h"

namespace tavorin {

using simulated::DesktopProgram;
using simulated::SimulatedDesktop;
using simulated::SimulatedPlatform;

class ClockFixture : public ::testing::Test {
 protected:
  ClockFixture() { platform.ReportTo(clock); }

  SimulatedDesktop desktop;
  SimulatedPlatform platform{desktop};
  Clock clock{platform};
  MainFrm& main = clock.Main();
  AboutFrm& about = clock.About();
  DesktopProgram& program = platform.program();
  simulated::ClockWindowState& window = program.clock;

  void Store(std::string_view key, std::string_view value) {
    desktop.settings[std::string(key)] = std::string(value);
  }
  std::string Stored(std::string_view key) {
    const auto found = desktop.settings.find(key);
    return found == desktop.settings.end() ? "<missing>" : found->second;
  }
  // --- The pointer, as a hand moves it over the desktop ---
  // `offset` pixels from the corner of face cell `cell` (by default its middle), where
  // the window stands now.
  PixelPoint OnScreen(int cell, std::optional<PixelPoint> offset = std::nullopt) const {
    const PixelRect bounds = desktop.CellBounds(cell);
    const PixelPoint in =
        offset.value_or(PixelPoint{(bounds.right - bounds.left) / 2, bounds.bottom / 2});
    return {window.place.x + bounds.left + in.x, window.place.y + bounds.top + in.y};
  }
  void Press(int cell, PointerButton button = PointerButton::Left) {
    desktop.MovePointer(OnScreen(cell));
    desktop.Press(button);
  }
  void Release(int cell, PointerButton button = PointerButton::Left) {
    desktop.MovePointer(OnScreen(cell));
    desktop.Release(button);
  }
  void Click(int cell, PointerButton button = PointerButton::Left) {
    Press(cell, button);
    Release(cell, button);
  }
  // --- The pointer as a desktop reports it, for reports a hand cannot time ---
  PointerPlace OnCell(int cell, PixelPoint offset = {1, 1}) const {
    const PixelPoint screen = OnScreen(cell, offset);
    return {{screen.x - window.place.x, screen.y - window.place.y}, screen};
  }
  // A point of the desktop, where the window stands now.
  PointerPlace Screen(PixelPoint onScreen) const {
    return {{onScreen.x - window.place.x, onScreen.y - window.place.y}, onScreen};
  }

  // Starts the program as the desktop does.
  void Load() { platform.Load(); }
  // What the face reads: hh:mm:ss dd/dd/yyyy from the glyphs of cells 0-13.
  static std::string FaceText(const std::array<int, kDigitCellCount>& glyphs) {
    std::string text;
    for (int cell = 0; cell < kDigitCellCount; ++cell) {
      const int glyph = glyphs[cell];
      text += glyph < 0 ? '_' : static_cast<char>('0' + glyph);
      if (cell == 1 || cell == 3) text += ':';
      if (cell == 5) text += ' ';
      if (cell == 7 || cell == 9) text += '/';
    }
    return text;
  }
  std::string FaceText() const { return FaceText(window.glyphs); }
  const std::string& Tip(int cell) const { return window.tooltips.at(cell); }
};

}  // namespace tavorin
