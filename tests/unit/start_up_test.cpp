#include <gtest/gtest.h>

#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

class StartUp : public ClockFixture {
 protected:
  // Log entries in the order start-up makes them, ignoring the face's cells.
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    for (const std::string& entry : platform.log) {
      if (!entry.starts_with("SetCellGlyph") && !entry.starts_with("SetCellTooltip 6") &&
          !entry.starts_with("SetCellTooltip 7") && !entry.starts_with("SetCellTooltip 8") &&
          !entry.starts_with("SetCellTooltip 9")) {
        steps.push_back(entry);
      }
    }
    return steps;
  }
};

TEST_F(StartUp, FirstStartWithEmptyStoreRunsEveryStepInOrder) {
  platform.now.millisecond = 0;
  clock.OnClockLoad();
  const std::vector<std::string> expected{
      "ClaimOnlyClock",
      "MakeSeeThrough",
      "MoveWindowTo 0 0",
      "SetTimerInterval FaceTick 1000",
      "SetTopMostBand true",
      "SetCellTooltip 15 Make Not Always On Top",
      "StartAtLogon C:\\Program Files\\Tavorin\\tavorin.exe",
      "SetCellTooltip 14 Run When Windows Starts Up",
      "WriteSetting Left 0",
      "WriteSetting Top 0",
      "WriteSetting AmerEuro True",
      "WriteSetting TopMost True",
      "WriteSetting Startup False",
      "WriteSetting ShowAbout 1",
      "CommitSettings",
      "CreateHelpWindow",
      "ShowHelpWindow",
  };
  EXPECT_EQ(Steps(), expected);
  // The face is complete before the window first shows.
  EXPECT_LT(platform.IndexOf("SetCellGlyph 13"), platform.IndexOf("SetTopMostBand"));
  EXPECT_EQ(FaceText(), "12:34:56 07/08/2000");
  EXPECT_TRUE(platform.seeThrough);
  EXPECT_TRUE(platform.clockVisible);
  EXPECT_TRUE(platform.helpVisible);
  EXPECT_TRUE(platform.helpView.boxChecked);
}

TEST_F(StartUp, FilledStorePlacesTheWindowAndAHiddenHelpWindowsBoxIsClearedByAClick) {
  Store("Left", "-3000");
  Store("Top", "4500.5");
  Store("AmerEuro", "False");
  Store("TopMost", "False");
  Store("Startup", "True");
  Store("ShowAbout", "0");
  clock.OnClockLoad();
  EXPECT_EQ(platform.position.x, -200);  // -3000 twips: used as stored, even off every screen
  EXPECT_EQ(platform.position.y, 300);   // 4500 twips: half to even
  EXPECT_FALSE(platform.topMost);
  EXPECT_EQ(FaceText(), "12:34:56 08/07/2000");
  EXPECT_EQ(platform.cellTooltip[6], "Day");
  EXPECT_EQ(platform.cellTooltip[8], "Month");

  // The stored Startup stays as the desktop holds it (on here); clearing the box
  // (created ticked) runs its click handler, whose save has nothing more to write.
  EXPECT_EQ(platform.LogOf("WriteSetting"),
            (std::vector<std::string>{"WriteSetting Top 4500", "WriteSetting Startup False"}));
  EXPECT_EQ(about.Check1(), 0);
  EXPECT_FALSE(platform.helpCreated) << "reading or writing the box makes no window";
  EXPECT_FALSE(platform.helpVisible);
  EXPECT_EQ(platform.helpShowCount, 0);
  EXPECT_EQ(Stored("Left"), "-3000");
  EXPECT_EQ(Stored("Top"), "4500");
}

TEST_F(StartUp, ShowAboutAlreadyMatchingTheBoxRaisesNoClick) {
  Store("ShowAbout", "1");
  clock.OnClockLoad();
  EXPECT_EQ(about.Check1(), 1);
  EXPECT_TRUE(platform.LogOf("WriteSetting ShowAbout").empty());
  EXPECT_EQ(platform.LogOf("WriteSetting").size(), 5u) << "the other keys are missing";
}

// A start with nothing to change writes nothing; the first start writes every key.
TEST_F(StartUp, AStartWritesOnlyWhatTheStoreLacksOrHoldsOtherwise) {
  clock.OnClockLoad();
  EXPECT_EQ(platform.LogOf("WriteSetting").size(), 6u);
  EXPECT_TRUE(platform.LogOf("SetStartAtLogon").empty()) << "a start asks nothing of the desktop";

  FakePlatform again;
  again.store = platform.store;
  Clock second(again);
  second.OnClockLoad();
  EXPECT_TRUE(again.LogOf("WriteSetting").empty());
  EXPECT_TRUE(again.LogOf("CommitSettings").empty());
  EXPECT_TRUE(again.LogOf("SetStartAtLogon").empty());
}

// An entry or Run value the user made that starts the clock counts as on, and stays.
TEST_F(StartUp, AStartAtLogonTheUserMadeCountsAsOnAndIsLeftAsItIs) {
  Store("Startup", "False");
  platform.startAtLogon = true;  // the desktop holds the user's own entry
  clock.OnClockLoad();
  EXPECT_TRUE(platform.LogOf("SetStartAtLogon").empty());
  EXPECT_EQ(platform.cellTooltip[kRunAtLogonCell], "Run Manually");
  EXPECT_EQ(Stored("Startup"), "True");
  Click(kRunAtLogonCell);  // the user's press is what turns it off
  EXPECT_EQ(
      platform.LogOf("SetStartAtLogon"),
      std::vector<std::string>{"SetStartAtLogon off C:\\Program Files\\Tavorin\\tavorin.exe"});
}

TEST_F(StartUp, CloseRequestFromTheWindowSystemEndsTheProgramWithoutWriting) {
  LoadAndClearLog();
  main.QueryClose();
  EXPECT_TRUE(platform.ended);
  EXPECT_TRUE(platform.LogOf("WriteSetting").empty());
}

// A logoff or close while the face is dragged keeps where the window stands.
TEST_F(StartUp, CloseRequestDuringADragStoresThePlaceTheWindowStandsAt) {
  LoadAndClearLog();
  Press(kMoveCell);
  clock.OnPointerMove(PointerButtons{.left = true}, OnCell(kMoveCell, {201, 201}));
  ASSERT_EQ(platform.position.x, 200);
  clock.OnClockCloseRequested();
  EXPECT_TRUE(platform.ended);
  EXPECT_EQ(Stored("Left"), "3000");
  EXPECT_EQ(Stored("Top"), "3000");
}

}  // namespace
}  // namespace tavorin
