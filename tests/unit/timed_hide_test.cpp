#include <gtest/gtest.h>

#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

using TimedHide = ClockFixture;

TEST_F(TimedHide, OneTimeoutOfTenSecondsShowsTheClockAndStopsItsTimer) {
  LoadAndClearLog();
  Press(kHideCell);
  DeliverLostPointer();
  EXPECT_FALSE(platform.clockVisible);
  // One wake-up for the whole hide, not a count.
  EXPECT_EQ(platform.LogOf("SetTimerInterval TimedHide"),
            std::vector<std::string>{"SetTimerInterval TimedHide 10000"});
  clock.OnTimerTick(Timer::TimedHide);
  EXPECT_TRUE(platform.clockVisible);
  EXPECT_EQ(platform.timerInterval[Timer::TimedHide], 0u);
  // Hide and show touch nothing else.
  EXPECT_TRUE(platform.LogOf("WriteSetting").empty());
  EXPECT_TRUE(platform.LogOf("SetTopMostBand").empty());
}

TEST_F(TimedHide, AStartArmsNoHideTimerAndEveryHideHasItsOwnTenSeconds) {
  LoadAndClearLog();
  EXPECT_EQ(platform.timerInterval[Timer::TimedHide], 0u) << "a shown clock needs no hide timer";
  for (int hide = 0; hide < 2; ++hide) {
    Press(kHideCell, PointerButton::Right);
    DeliverLostPointer();
    EXPECT_FALSE(platform.clockVisible) << hide;
    EXPECT_EQ(platform.timerInterval[Timer::TimedHide], 10000u) << hide;
    clock.OnTimerTick(Timer::TimedHide);
    EXPECT_TRUE(platform.clockVisible) << hide;
  }
}

TEST_F(TimedHide, FaceKeepsRefreshingWhileHidden) {
  LoadAndClearLog();
  Press(kHideCell);
  DeliverLostPointer();
  platform.now.second = 59;
  platform.now.minute = 35;
  clock.OnTimerTick(Timer::FaceTick);
  EXPECT_EQ(FaceText(), "12:35:59 07/08/2000");
}

}  // namespace
}  // namespace tavorin
