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
