// A clock window and help window wired to a fake platform.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "clock_window/main_frm.h"
#include "help_window/about_frm.h"
#include "platform/fake/fake_platform.h"

namespace tavorin {

class ClockFixture : public ::testing::Test {
 protected:
  FakePlatform platform;
  MainFrm main{platform, about};
  AboutFrm about{platform, main};

  void Store(std::string_view key, std::string_view value) {
    platform.store[FakePlatform::SettingKey(key)] = std::string(value);
  }
  std::string Stored(std::string_view key) {
    const auto found = platform.store.find(FakePlatform::SettingKey(key));
    return found == platform.store.end() ? "<missing>" : found->second;
  }
  // Loads the window and forgets what loading logged.
  void LoadAndClearLog() {
    main.Load();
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
