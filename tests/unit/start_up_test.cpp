#include <gtest/gtest.h>

#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

const std::string kProgram = "C:\\Program Files\\Tavorin\\tavorin.exe";

using StartUp = ClockFixture;

// Everything a first start does, as the desktop holds it afterwards.
TEST_F(StartUp, FirstStartWithEmptyStoreLeavesEveryStepDone) {
  Load();
  EXPECT_EQ(SimulatedPlatform(desktop).ClaimOnlyClock().claim, OnlyClockClaim::HeldElsewhere)
      << "this clock holds the claim";
  EXPECT_TRUE(window.seeThrough);
  EXPECT_EQ(window.place.x, 0);
  EXPECT_EQ(window.place.y, 0);
  EXPECT_EQ(program.timers[Timer::FaceTick].interval, 1000u);  // read at a whole second
  EXPECT_TRUE(window.shown);
  EXPECT_TRUE(window.above);
  EXPECT_EQ(Tip(kTopMostCell), "Make Not Always On Top");
  EXPECT_EQ(Tip(kRunAtLogonCell), "Run When Windows Starts Up");
  EXPECT_EQ(desktop.NextLogonStarts(), std::nullopt) << "a start asks nothing of the desktop";
  const std::map<std::string, std::string, std::less<>> defaults{
      {"Left", "0"},       {"Top", "0"},         {"AmerEuro", "True"},
      {"TopMost", "True"}, {"Startup", "False"}, {"ShowAbout", "1"}};
  EXPECT_EQ(desktop.settings, defaults);
  EXPECT_EQ(desktop.commits, 1) << "one save for the whole start";
  // The face is complete before the window first shows.
  ASSERT_TRUE(window.glyphsAtFirstShow.has_value());
  EXPECT_EQ(FaceText(*window.glyphsAtFirstShow), "12:34:56 07/08/2000");
  EXPECT_EQ(FaceText(), "12:34:56 07/08/2000");
  // So is every fixed picture and tooltip, the date's month first by default.
  ASSERT_TRUE(window.designsAtFirstShow.has_value() && window.tooltipsAtFirstShow.has_value());
  for (const FaceCell& cell : kFaceCells) {
    EXPECT_EQ(window.designsAtFirstShow->at(cell.index), cell.picture) << cell.index;
    if (!cell.tooltip.empty()) {
      EXPECT_EQ(window.tooltipsAtFirstShow->at(cell.index), cell.tooltip) << cell.index;
    }
  }
  EXPECT_EQ(window.tooltipsAtFirstShow->at(6), "Month");
  EXPECT_EQ(window.tooltipsAtFirstShow->at(8), "Day");
  EXPECT_TRUE(program.help.shown);
  EXPECT_TRUE(program.help.checked);
  EXPECT_EQ(program.help.shows, 1);
  EXPECT_EQ(desktop.FocusOf(program), simulated::Focus::Help);
}

TEST_F(StartUp, FilledStorePlacesTheWindowAndAHiddenHelpWindowsBoxIsClearedByAClick) {
  Store("Left", "-3000");
  Store("Top", "4500.5");
  Store("AmerEuro", "False");
  Store("TopMost", "False");
  Store("Startup", "True");
  Store("ShowAbout", "0");
  Load();
  EXPECT_EQ(window.place.x, -200);  // -3000 twips: used as stored, even off every screen
  EXPECT_EQ(window.place.y, 300);   // 4500 twips: half to even
  EXPECT_FALSE(window.above);
  EXPECT_EQ(FaceText(), "12:34:56 08/07/2000");
  EXPECT_EQ(Tip(6), "Day");
  EXPECT_EQ(Tip(8), "Month");

  // The stored Startup follows the desktop, which holds no entry; clearing the box
  // (created ticked) runs its click handler, whose save has nothing more to write.
  const std::map<std::string, std::string, std::less<>> stored{
      {"Left", "-3000"},    {"Top", "4500"},      {"AmerEuro", "False"},
      {"TopMost", "False"}, {"Startup", "False"}, {"ShowAbout", "0"}};
  EXPECT_EQ(desktop.settings, stored);
  EXPECT_EQ(desktop.commits, 1);
  EXPECT_EQ(about.Check1(), 0);
  EXPECT_FALSE(program.help.created) << "reading or writing the box makes no window";
  EXPECT_FALSE(program.help.shown);
  EXPECT_EQ(program.help.shows, 0);
}

TEST_F(StartUp, ShowAboutAlreadyMatchingTheBoxRaisesNoClick) {
  Store("ShowAbout", "1");
  Load();
  EXPECT_EQ(about.Check1(), 1);
  EXPECT_EQ(Stored("ShowAbout"), "1");
  EXPECT_EQ(desktop.settings.size(), 6u) << "the other keys were missing";
  EXPECT_EQ(desktop.commits, 1) << "no click handler saved again";
}

// A start with nothing to change writes nothing; the first start writes every key.
TEST_F(StartUp, AStartWritesOnlyWhatTheStoreLacksOrHoldsOtherwise) {
  Load();
  EXPECT_EQ(desktop.settings.size(), 6u);
  EXPECT_EQ(desktop.commits, 1);
  EXPECT_FALSE(desktop.logonEntry.has_value()) << "a start asks nothing of the desktop";

  SimulatedDesktop again;
  again.settings = desktop.settings;
  SimulatedPlatform second(again);
  Clock secondClock(second);
  second.ReportTo(secondClock);
  second.Load();
  EXPECT_TRUE(second.program().clock.shown);
  EXPECT_EQ(again.commits, 0);
  EXPECT_EQ(again.settings, desktop.settings);
  EXPECT_FALSE(again.logonEntry.has_value());
}

// An entry or Run value the user made that starts the clock counts as on, and stays.
TEST_F(StartUp, AStartAtLogonTheUserMadeCountsAsOnAndIsLeftAsItIs) {
  Store("Startup", "False");
  const simulated::LogonEntry own{"tavorin", true};
  desktop.logonEntry = own;
  Load();
  EXPECT_EQ(desktop.logonEntry, own);
  EXPECT_EQ(Tip(kRunAtLogonCell), "Run Manually");
  EXPECT_EQ(Stored("Startup"), "True");
  Click(kRunAtLogonCell);  // the user's press is what turns it off
  EXPECT_EQ(desktop.NextLogonStarts(), std::nullopt);
  EXPECT_EQ(Stored("Startup"), "False");
}

TEST_F(StartUp, CloseRequestFromTheWindowSystemEndsTheProgramWithoutWriting) {
  Load();
  main.QueryClose();
  EXPECT_TRUE(program.ended);
  EXPECT_EQ(desktop.commits, 1) << "only the start's own save";
}

// A logoff or close while the face is dragged keeps where the window stands.
TEST_F(StartUp, CloseRequestDuringADragStoresThePlaceTheWindowStandsAt) {
  Load();
  Press(kMoveCell);
  desktop.MovePointer({OnScreen(kMoveCell).x + 200, OnScreen(kMoveCell).y + 200});
  ASSERT_EQ(window.place.x, 200);
  desktop.AskToClose(program);
  EXPECT_TRUE(program.ended);
  EXPECT_EQ(Stored("Left"), "3000");
  EXPECT_EQ(Stored("Top"), "3000");
}

}  // namespace
}  // namespace tavorin
