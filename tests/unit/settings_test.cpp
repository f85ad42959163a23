#include <gtest/gtest.h>

#include "settings/settings_record.h"
#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

class Settings : public ClockFixture {};

TEST_F(Settings, EmptyStoreReadsDefaultsAndEachReadPassesItsDefaultText) {
  // A store that answers with the default shows which default each read passes.
  const LoadedSettings loaded = ReadSettings(platform);
  EXPECT_EQ(loaded.left, 0);
  EXPECT_EQ(loaded.top, 0);
  EXPECT_EQ(loaded.amerEuro, kTrue);
  EXPECT_EQ(loaded.topMost, kTrue);
  EXPECT_EQ(loaded.startup, kFalse);
  EXPECT_EQ(loaded.showAbout, 1);
}

TEST_F(Settings, StoredTextsReadIntoTheirFieldsAndGarbageFallsBackPerKey) {
  Store("Left", "-1234.5");     // half to even
  Store("Top", "99999999999");  // out of range: default
  Store("AmerEuro", "fAlSe");
  Store("TopMost", "0");
  Store("Startup", "7");
  Store("ShowAbout", "5");  // any non-zero ticks the box
  LoadedSettings loaded = ReadSettings(platform);
  EXPECT_EQ(loaded.left, -1234);
  EXPECT_EQ(loaded.top, 0);
  EXPECT_EQ(loaded.amerEuro, kFalse);
  EXPECT_EQ(loaded.topMost, kFalse);
  EXPECT_EQ(loaded.startup, kTrue);
  EXPECT_EQ(loaded.showAbout, 1);

  for (const char* garbage : {"", "garbage", "1e999", "nan", "\x01\xff"}) {
    for (const SettingKey& key : kSettingKeys) {
      Store(key.key, garbage);
    }
    loaded = ReadSettings(platform);
    EXPECT_EQ(loaded.left, 0) << garbage;
    EXPECT_EQ(loaded.top, 0) << garbage;
    EXPECT_EQ(loaded.amerEuro, kTrue) << garbage;
    EXPECT_EQ(loaded.topMost, kTrue) << garbage;
    EXPECT_EQ(loaded.startup, kFalse) << garbage;
    EXPECT_EQ(loaded.showAbout, 1) << garbage;
  }
  Store("ShowAbout", "0");
  EXPECT_EQ(ReadSettings(platform).showAbout, 0);
}

TEST_F(Settings, ASaveWritesOnlyWhatThisClockChangedOverTheStore) {
  Store("Left", "300");
  Store("Top", "450");
  Store("AmerEuro", "True");
  Store("TopMost", "True");
  Store("Startup", "True");
  Store("ShowAbout", "1");
  desktop.logonEntry = simulated::LogonEntry{platform.ExecutablePath(), false};
  Load();
  EXPECT_EQ(desktop.commits, 0) << "the start had nothing to change";

  main.SaveSettings();
  EXPECT_EQ(desktop.commits, 0) << "nothing changed: no write, no commit";

  // Another clock of the same user swaps the date meanwhile; this one is dragged.
  Store("AmerEuro", "False");
  window.place = {-100, 150};
  main.SaveSettings();
  EXPECT_EQ(desktop.commits, 1);
  EXPECT_EQ(Stored("Left"), "-1500");
  EXPECT_EQ(Stored("Top"), "2250");
  EXPECT_EQ(Stored("AmerEuro"), "False") << "the other clock's change was undone";
  // The position read at start stays what it was.
  EXPECT_EQ(main.State().SavedLeft, 300);
  EXPECT_EQ(main.State().SavedTop, 450);

  // A commit that failed leaves its values to the next save.
  desktop.saveProblem = StoreProblem{"store", "the disk is full"};
  window.place = {-50, 150};
  main.SaveSettings();
  EXPECT_EQ(Stored("Left"), "-1500");
  desktop.saveProblem = {};
  main.SaveSettings();
  EXPECT_EQ(Stored("Left"), "-750");
  EXPECT_EQ(Stored("Top"), "2250");
  EXPECT_EQ(desktop.commits, 2);
  main.SaveSettings();
  EXPECT_EQ(desktop.commits, 2) << "a third save had nothing to write";
}

TEST_F(Settings, ApplyTopMostPlacesTheWindowNamesTheNextPressAndSaves) {
  Load();  // top-most by default
  Click(kTopMostCell);
  EXPECT_FALSE(window.above);
  EXPECT_TRUE(window.shown);
  EXPECT_EQ(Tip(kTopMostCell), "Make Always On Top");
  EXPECT_EQ(Stored("TopMost"), "False");

  Click(kTopMostCell);
  EXPECT_TRUE(window.above);
  EXPECT_EQ(Tip(kTopMostCell), "Make Not Always On Top");
  EXPECT_EQ(Stored("TopMost"), "True");
}

TEST_F(Settings, ApplyStartupAsksTheDesktopNamesTheNextPressAndSavesOnlyTheFlag) {
  Load();
  auto expected = desktop.settings;
  expected["Startup"] = "True";
  Press(kRunAtLogonCell);
  EXPECT_EQ(desktop.NextLogonStarts(), "C:\\Program Files\\Tavorin\\tavorin.exe");
  EXPECT_EQ(Tip(kRunAtLogonCell), "Run Manually");
  EXPECT_EQ(desktop.settings, expected);
  Release(kRunAtLogonCell);

  Click(kRunAtLogonCell);
  EXPECT_EQ(desktop.NextLogonStarts(), std::nullopt);
  EXPECT_EQ(Tip(kRunAtLogonCell), "Run When Windows Starts Up");
  EXPECT_EQ(Stored("Startup"), "False");
}

TEST_F(Settings, RunAtLogonTooltipFollowsWhatTheDesktopWillDo) {
  Load();
  Click(kRunAtLogonCell);  // on
  EXPECT_EQ(Tip(kRunAtLogonCell), "Run Manually");
  Click(kRunAtLogonCell);  // off
  EXPECT_EQ(Tip(kRunAtLogonCell), "Run When Windows Starts Up");
  // The user's own switch keeps our entry off; the tip says so.
  desktop.logonTurnedOffInDesktopSettings = true;
  Click(kRunAtLogonCell);
  EXPECT_EQ(Tip(kRunAtLogonCell), "Run When Windows Starts Up (Turned Off In Task Manager)");
  EXPECT_TRUE(desktop.logonEntry.has_value());
  EXPECT_EQ(desktop.NextLogonStarts(), std::nullopt);
}

// Start at logon as the desktop will really do it: an administrator's value for every
// user, or a write the desktop refused. The stored flag follows, so the next press does
// what the tooltip says.
TEST_F(Settings, TheStartupFlagFollowsWhatTheNextLogonWillDo) {
  Store("Startup", "False");
  desktop.logonEntry = simulated::LogonEntry{platform.ExecutablePath(), false};
  Load();
  EXPECT_EQ(Stored("Startup"), "True");
  EXPECT_EQ(Tip(kRunAtLogonCell), "Run Manually");
  Click(kRunAtLogonCell);
  EXPECT_FALSE(desktop.logonEntry.has_value()) << "the press asks for what its tooltip named";
  EXPECT_EQ(Stored("Startup"), "False");

  desktop.logonRefusal = StoreProblem{"the Run key", "access denied"};  // refused the entry
  Click(kRunAtLogonCell);
  EXPECT_EQ(Stored("Startup"), "False");
  EXPECT_FALSE(desktop.logonEntry.has_value());
  EXPECT_EQ(Tip(kRunAtLogonCell).rfind("Run When Windows Starts Up", 0), 0u);
}

}  // namespace
}  // namespace tavorin
