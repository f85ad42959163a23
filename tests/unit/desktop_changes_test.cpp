// Today's desktops around the clock: monitors that come and go, and a second start of
// the program.
#include <gtest/gtest.h>

#include "clock_fixture.h"
#include "settings/problem_notice.h"

namespace tavorin {
namespace {

// A primary of 800 x 600 and a monitor to its left.
const Monitor kPrimary{{0, 0, 800, 600}, {0, 0, 800, 570}};
// Lies wholly at negative x and meets the primary at x = 0, so a stored Left of -7500 twips, which
// is -500 pixels, is in reach only while this monitor is present.
const Monitor kLeft{{-1024, 0, 0, 768}, {-1024, 0, 0, 768}};

class OffScreen : public ClockFixture {};

// The store holds twips, 15 to a pixel: a Top of -150000 is 10000 pixels above the primary.
TEST_F(OffScreen, LostPositionOpensInReachAndIsKeptInTheStoreUntilTheUserActs) {
  desktop.monitors = {kPrimary};
  Store("Left", "0");
  Store("Top", "-150000");
  Load();
  EXPECT_EQ(window.place.x, 0);
  EXPECT_EQ(window.place.y, 0);
  EXPECT_EQ(Stored("Top"), "-150000") << "start-up saved the displaced place over the stored one";

  // Cell 0 is a digit and has no action of its own, so the save comes from the press alone.
  Click(0);
  EXPECT_EQ(Stored("Top"), "0") << "after a press the clock saves where it stands";
}

TEST_F(OffScreen, ClickOnTheHelpBoxCountsAsTheUsersAct) {
  desktop.monitors = {kPrimary};
  Store("Left", "-7500");  // on the left monitor, which is gone
  Load();
  ASSERT_EQ(window.place.x, 0);
  EXPECT_EQ(Stored("Left"), "-7500");
  desktop.ClickHelpBox(program);
  EXPECT_EQ(Stored("Left"), "0");
}

TEST_F(OffScreen, ReturnsToItsSavedMonitorWhenItComesBack) {
  desktop.monitors = {kPrimary};
  Store("Left", "-7500");
  Store("Top", "1500");
  Load();
  ASSERT_EQ(window.place.x, 0);
  // The displaced start left the store untouched, so the clock can still find its place there:
  // -7500 and 1500 twips are -500 and 100 pixels.
  desktop.ChangeMonitors({kPrimary, kLeft});
  EXPECT_EQ(window.place.x, -500);
  EXPECT_EQ(window.place.y, 100);
}

TEST_F(OffScreen, AMonitorLostWhileRunningMovesTheClockButNotItsStoredPlace) {
  desktop.monitors = {kPrimary, kLeft};
  Store("Left", "-7500");
  Store("Top", "1500");
  Load();
  ASSERT_EQ(window.place.x, -500);
  desktop.ChangeMonitors({kPrimary});
  EXPECT_EQ(window.place.x, 0);
  // Even an explicit save must keep the stored place, because the desktop moved the clock and the
  // user did not.
  main.SaveSettings();
  EXPECT_EQ(Stored("Left"), "-7500");
}

TEST_F(OffScreen, APositionOnTheMonitorsIsUsedAsStored) {
  desktop.monitors = {kPrimary, kLeft};
  Store("Left", "-7500");
  Store("Top", "1500");
  Load();
  EXPECT_EQ(window.place.x, -500);
  EXPECT_EQ(window.place.y, 100);
  EXPECT_EQ(Stored("Left"), "-7500");
}

class SecondStart : public ClockFixture {};

TEST_F(SecondStart, ShowsTheRunningClockAndEndsWithoutWritingAnything) {
  // The running clock, hidden for ten seconds.
  Load();
  Press(kHideCell);
  ASSERT_FALSE(window.shown);
  // Taken after the hide, so that any difference later can only come from the second start.
  const auto stored = desktop.settings;
  const int commits = desktop.commits;

  // Both platforms share one desktop, and with it the settings, as two processes of one user
  // would.
  SimulatedPlatform second{desktop};
  Clock secondClock{second};
  second.ReportTo(secondClock);
  second.Load();
  EXPECT_TRUE(second.program().ended);
  EXPECT_FALSE(second.program().clock.shown);
  EXPECT_TRUE(window.shown) << "the running clock came into view";
  EXPECT_EQ(desktop.settings, stored);
  EXPECT_EQ(desktop.commits, commits);
  EXPECT_FALSE(desktop.logonEntry.has_value());
}

TEST_F(SecondStart, TheRunningClockEndsItsTimedHideAndComesIntoView) {
  Load();
  Press(kHideCell);
  ASSERT_FALSE(window.shown);
  // This platform has no Clock attached; it only asks the running one to show itself.
  EXPECT_EQ(SimulatedPlatform(desktop).RevealRunningClock(kRevealPatience),  // a second start
            RevealOutcome::Shown);
  desktop.Settle();
  EXPECT_TRUE(window.shown);
  EXPECT_EQ(program.timers[Timer::TimedHide].interval, 0u) << "the hide's timer must stop";
}

}  // namespace
}  // namespace tavorin
