// Today's desktops around the clock: monitors that come and go, and a second start of
// the program.
#include <gtest/gtest.h>

#include "clock_fixture.h"

namespace tavorin {
namespace {

// A primary of 800 x 600 and a monitor to its left.
const Monitor kPrimary{{0, 0, 800, 600}, {0, 0, 800, 570}};
const Monitor kLeft{{-1024, 0, 0, 768}, {-1024, 0, 0, 768}};

class OffScreen : public ClockFixture {};

TEST_F(OffScreen, LostPositionOpensInReachAndIsKeptInTheStoreUntilTheUserActs) {
  platform.monitors = {kPrimary};
  Store("Left", "0");
  Store("Top", "-150000");
  clock.OnClockLoad();
  EXPECT_EQ(platform.position.x, 0);
  EXPECT_EQ(platform.position.y, 0);
  EXPECT_EQ(Stored("Top"), "-150000") << "start-up saved the displaced place over the stored one";

  Click(0);
  EXPECT_EQ(Stored("Top"), "0") << "after a press the clock saves where it stands";
}

TEST_F(OffScreen, ClickOnTheHelpBoxCountsAsTheUsersAct) {
  platform.monitors = {kPrimary};
  Store("Left", "-7500");  // on the left monitor, which is gone
  clock.OnClockLoad();
  ASSERT_EQ(platform.position.x, 0);
  EXPECT_EQ(Stored("Left"), "-7500");
  clock.OnHelpCheckClick();
  EXPECT_EQ(Stored("Left"), "0");
}

TEST_F(OffScreen, ReturnsToItsSavedMonitorWhenItComesBack) {
  platform.monitors = {kPrimary};
  Store("Left", "-7500");
  Store("Top", "1500");
  clock.OnClockLoad();
  ASSERT_EQ(platform.position.x, 0);
  platform.monitors = {kPrimary, kLeft};
  clock.OnDisplayChanged();
  EXPECT_EQ(platform.position.x, -500);
  EXPECT_EQ(platform.position.y, 100);
}

TEST_F(OffScreen, AMonitorLostWhileRunningMovesTheClockButNotItsStoredPlace) {
  platform.monitors = {kPrimary, kLeft};
  Store("Left", "-7500");
  Store("Top", "1500");
  clock.OnClockLoad();
  ASSERT_EQ(platform.position.x, -500);
  platform.monitors = {kPrimary};
  clock.OnDisplayChanged();
  EXPECT_EQ(platform.position.x, 0);
  main.SaveSettings();
  EXPECT_EQ(Stored("Left"), "-7500");
}

TEST_F(OffScreen, APositionOnTheMonitorsIsUsedAsStored) {
  platform.monitors = {kPrimary, kLeft};
  Store("Left", "-7500");
  Store("Top", "1500");
  clock.OnClockLoad();
  EXPECT_EQ(platform.position.x, -500);
  EXPECT_EQ(platform.position.y, 100);
  EXPECT_EQ(Stored("Left"), "-7500");
}

class SecondStart : public ClockFixture {};

TEST_F(SecondStart, ShowsTheRunningClockAndEndsWithoutWritingAnything) {
  platform.otherClockRunning = true;
  clock.OnClockLoad();
  EXPECT_TRUE(platform.ended);
  EXPECT_EQ(platform.revealRequests, 1);
  EXPECT_TRUE(platform.LogOf("WriteSetting").empty());
  EXPECT_TRUE(platform.LogOf("SetStartAtLogon").empty());
  EXPECT_FALSE(platform.clockVisible);
}

TEST_F(SecondStart, TheRunningClockEndsItsTimedHideAndComesIntoView) {
  LoadAndClearLog();
  Press(kHideCell);
  DeliverLostPointer();
  ASSERT_FALSE(platform.clockVisible);
  clock.OnRevealRequested();
  EXPECT_TRUE(platform.clockVisible);
  EXPECT_EQ(platform.timerInterval[Timer::TimedHide], 0u) << "the hide's timer must stop";
}

}  // namespace
}  // namespace tavorin
