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
  platform.startAtLogon = true;
  LoadAndClearLog();
  EXPECT_TRUE(platform.LogOf("WriteSetting").empty()) << "the start had nothing to change";

  main.SaveSettings();
  EXPECT_TRUE(platform.log.empty()) << "nothing changed: no write, no commit";

  // Another clock of the same user swaps the date meanwhile; this one is dragged.
  Store("AmerEuro", "False");
  platform.position = {-100, 150};
  main.SaveSettings();
  const std::vector<std::string> expected{"WriteSetting Left -1500", "WriteSetting Top 2250",
                                          "CommitSettings"};
  EXPECT_EQ(platform.log, expected);
  EXPECT_EQ(Stored("AmerEuro"), "False") << "the other clock's change was undone";
  // The position read at start stays what it was.
  EXPECT_EQ(main.State().SavedLeft, 300);
  EXPECT_EQ(main.State().SavedTop, 450);

  // A commit that failed leaves its values to the next save.
  platform.saveProblem = StoreProblem{"store", "the disk is full"};
  platform.position = {-50, 150};
  platform.log.clear();
  main.SaveSettings();
  platform.saveProblem = {};
  main.SaveSettings();
  EXPECT_EQ(platform.LogOf("WriteSetting Left -750").size(), 2u);
  EXPECT_EQ(platform.LogOf("WriteSetting Top").size(), 0u);
  main.SaveSettings();
  EXPECT_EQ(platform.LogOf("CommitSettings").size(), 2u) << "a third save had nothing to write";
}

TEST_F(Settings, ApplyTopMostPlacesTheWindowThenNamesTheNextPress) {
  LoadAndClearLog();  // top-most by default
  Click(kTopMostCell);
  EXPECT_FALSE(platform.topMost);
  EXPECT_EQ(platform.cellTooltip[kTopMostCell], "Make Always On Top");
  const int band = platform.IndexOf("SetTopMostBand false");
  const int tip = platform.IndexOf("FaceTooltip 15 Make Always On Top");
  const int save = platform.IndexOf("WriteSetting TopMost False");
  ASSERT_GE(band, 0);
  EXPECT_LT(band, tip);
  EXPECT_LT(tip, save);

  Click(kTopMostCell);
  EXPECT_TRUE(platform.topMost);
  EXPECT_EQ(platform.cellTooltip[kTopMostCell], "Make Not Always On Top");
  EXPECT_EQ(Stored("TopMost"), "True");
}

TEST_F(Settings, ApplyStartupAsksTheDesktopThenNamesTheNextPressThenSaves) {
  LoadAndClearLog();
  Press(kRunAtLogonCell);
  const int logon = platform.IndexOf("SetStartAtLogon on C:\\Program Files\\Tavorin\\tavorin.exe");
  const int tip = platform.IndexOf("FaceTooltip 14 Run Manually");
  const int save = platform.IndexOf("WriteSetting Startup True");
  ASSERT_GE(logon, 0);
  EXPECT_LT(logon, tip);
  EXPECT_LT(tip, save);
  EXPECT_EQ(platform.LogOf("WriteSetting"), std::vector<std::string>{"WriteSetting Startup True"});
  Release(kRunAtLogonCell);

  Click(kRunAtLogonCell);
  EXPECT_FALSE(platform.startAtLogon);
  EXPECT_EQ(platform.cellTooltip[kRunAtLogonCell], "Run When Windows Starts Up");
  EXPECT_EQ(Stored("Startup"), "False");
}

TEST_F(Settings, RunAtLogonTooltipFollowsWhatTheDesktopWillDo) {
  LoadAndClearLog();
  struct Case {
    LogonStart answer;
    const char* tooltip;
  };
  // BlockedByUser: the user's own switch keeps our entry off; the tip says so.
  for (const Case& c :
       {Case{LogonStart::On, "Run Manually"}, Case{LogonStart::Off, "Run When Windows Starts Up"},
        Case{LogonStart::BlockedByUser,
             "Run When Windows Starts Up (Turned Off In Task Manager)"}}) {
    platform.logonAnswer = c.answer;
    Click(kRunAtLogonCell);
    EXPECT_EQ(platform.cellTooltip[kRunAtLogonCell], c.tooltip);
  }
}

// Start at logon as the desktop will really do it: an administrator's value for every
// user, or a write the desktop refused. The stored flag follows, so the next press does
// what the tooltip says.
TEST_F(Settings, TheStartupFlagFollowsWhatTheNextLogonWillDo) {
  Store("Startup", "False");
  platform.logonAnswer = LogonStart::On;  // a value the clock may not take away
  LoadAndClearLog();
  EXPECT_EQ(Stored("Startup"), "True");
  EXPECT_EQ(platform.cellTooltip[kRunAtLogonCell], "Run Manually");
  platform.logonAnswer.reset();
  Click(kRunAtLogonCell);
  EXPECT_FALSE(platform.startAtLogon) << "the press asks for what its tooltip named";
  EXPECT_EQ(Stored("Startup"), "False");

  platform.logonAnswer = LogonStart::Off;  // the desktop refused the entry
  Click(kRunAtLogonCell);
  EXPECT_EQ(Stored("Startup"), "False");
  EXPECT_EQ(platform.cellTooltip[kRunAtLogonCell], "Run When Windows Starts Up");
}

}  // namespace
}  // namespace tavorin
