// The assembled program on a fake platform.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/clock.h"
#include "platform/fake/fake_platform.h"

namespace tavorin {

class ClockFixture : public ::testing::Test {
 protected:
  FakePlatform platform;
  Clock clock{platform};
  MainFrm& main = clock.Main();
  AboutFrm& about = clock.About();

  void Store(std::string_view key, std::string_view value) {
    platform.store[std::string(key)] = std::string(value);
  }
  std::string Stored(std::string_view key) {
    const auto found = platform.store.find(key);
    return found == platform.store.end() ? "<missing>" : found->second;
  }
  // --- The pointer, as a desktop reports it ---
  // `offset` pixels from the corner of face cell `cell`, where the window stands now.
  PointerPlace OnCell(int cell, PixelPoint offset = {1, 1}) const {
    const PixelRect bounds = main.Face().CellBounds(cell);
    return Window(PixelPoint{bounds.left + offset.x, bounds.top + offset.y});
  }
  // A point of the window, where the window stands now.
  PointerPlace Window(PixelPoint inWindow) const {
    return {inWindow, {platform.position.x + inWindow.x, platform.position.y + inWindow.y}};
  }
  // A point of the desktop, where the window stands now.
  PointerPlace Screen(PixelPoint onScreen) const {
    return {{onScreen.x - platform.position.x, onScreen.y - platform.position.y}, onScreen};
  }
  void Press(int cell, PointerButton button = PointerButton::Left) {
    clock.OnPointerPress(button, OnCell(cell));
  }
  void Release(int cell, PointerButton button = PointerButton::Left) {
    clock.OnPointerRelease(button, OnCell(cell));
  }
  void Click(int cell, PointerButton button = PointerButton::Left) {
    Press(cell, button);
    Release(cell, button);
  }
  // What a desktop reports after a call that cost the window the pointer.
  void DeliverLostPointer() {
    if (platform.pointerLost) {
      platform.pointerLost = false;
      clock.OnPointerLost();
    }
  }

  // Loads the window and forgets what loading logged.
  void LoadAndClearLog() {
    clock.OnClockLoad();
    platform.log.clear();
  }
  // What the face reads: hh:mm:ss dd/dd/yyyy from the glyphs of cells 0-13.
  std::string FaceText() const {
    std::string text;
    for (int cell = 0; cell < 14; ++cell) {
      const int glyph = platform.cellGlyph[cell];
      text += glyph < 0 ? '_' : static_cast<char>('0' + glyph);
      if (cell == 1 || cell == 3) text += ':';
      if (cell == 5) text += ' ';
      if (cell == 7 || cell == 9) text += '/';
    }
    return text;
  }
};

}  // namespace tavorin
