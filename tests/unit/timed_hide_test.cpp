#include <gtest/gtest.h>

#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

class TimedHide : public ClockFixture {
 protected:
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) {
      clock.OnTimerTick(Timer::TimedHide);
    }
  }
};

TEST_F(TimedHide, HiddenUntilTheHundredthTickThenTheTimerStops) {
  LoadAndClearLog();
  Press(kHideCell);
  DeliverLostPointer();
  EXPECT_FALSE(platform.clockVisible);
  EXPECT_EQ(platform.timerInterval[Timer::TimedHide], 100u);
  Ticks(99);
  EXPECT_FALSE(platform.clockVisible);
  EXPECT_EQ(main.State().HideTicks, 99);
  clock.OnTimerTick(Timer::TimedHide);
  EXPECT_TRUE(platform.clockVisible);
  EXPECT_EQ(platform.timerInterval[Timer::TimedHide], 0u);
  EXPECT_EQ(main.State().HideTicks, 100);
  // Hide and show touch nothing else.
  EXPECT_TRUE(platform.LogOf("WriteSetting").empty());
  EXPECT_TRUE(platform.LogOf("SetTopMostBand").empty());
}

TEST_F(TimedHide, CountRunsOnceAfterStartAndAHideRestartsIt) {
  LoadAndClearLog();
  EXPECT_EQ(platform.timerInterval[Timer::TimedHide], 100u);
  Ticks(50);
  Press(kHideCell, PointerButton::Right);
  DeliverLostPointer();
  Ticks(50);  // the end of the first ten seconds after start
  EXPECT_FALSE(platform.clockVisible);
  Ticks(49);
  EXPECT_FALSE(platform.clockVisible);
  clock.OnTimerTick(Timer::TimedHide);
  EXPECT_TRUE(platform.clockVisible);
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
