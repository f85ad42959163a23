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
      "MoveWindowTo 0 0",
      "SetTimerInterval FaceTick 1000",
      "SetTopMostBand true",
      "SetCellTooltip 15 Make Not Always On Top",
      "SetStartAtLogon off C:\\Program Files\\Tavorin\\tavorin.exe",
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
  EXPECT_TRUE(platform.helpChecked);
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

  // Clearing the box (created ticked) runs its click handler, which saves once more.
  const auto saves = platform.LogOf("WriteSetting ShowAbout");
  EXPECT_EQ(saves,
            (std::vector<std::string>{"WriteSetting ShowAbout 0", "WriteSetting ShowAbout 0"}));
  const int check = platform.IndexOf("SetHelpChecked false");
  ASSERT_GE(check, 0);
  EXPECT_GT(platform.IndexOf("WriteSetting Left", check), check);
  EXPECT_TRUE(platform.helpCreated);
  EXPECT_FALSE(platform.helpVisible);
  EXPECT_EQ(platform.helpShowCount, 0);
  EXPECT_EQ(Stored("Left"), "-3000");
  EXPECT_EQ(Stored("Top"), "4500");
}

TEST_F(StartUp, ShowAboutAlreadyMatchingTheBoxRaisesNoClick) {
  Store("ShowAbout", "1");
  clock.OnClockLoad();
  EXPECT_TRUE(platform.LogOf("SetHelpChecked").empty());
  EXPECT_EQ(platform.LogOf("WriteSetting ShowAbout").size(), 1u);
}

TEST_F(StartUp, CloseRequestFromTheWindowSystemEndsTheProgramWithoutWriting) {
  LoadAndClearLog();
  main.QueryClose();
  EXPECT_TRUE(platform.ended);
  EXPECT_TRUE(platform.LogOf("WriteSetting").empty());
}

}  // namespace
}  // namespace tavorin
