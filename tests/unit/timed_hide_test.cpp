#include <gtest/gtest.h>

#include "clock_window/pointer.h"
#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

class TimedHide : public ClockFixture {
 protected:
  void Ticks(int count) {
    for (int i = 0; i < count; ++i) {
      main.Timer2Tick();
    }
  }
};

TEST_F(TimedHide, HiddenUntilTheHundredthTickThenTheTimerStops) {
  LoadAndClearLog();
  main.Image2MouseDown(kHideCell, kLeftButton, 0, 0);
  EXPECT_FALSE(platform.clockVisible);
  EXPECT_EQ(platform.timerInterval[Timer::Timer2], 100u);
  Ticks(99);
  EXPECT_FALSE(platform.clockVisible);
  EXPECT_EQ(main.State().HideTicks, 99);
  main.Timer2Tick();
  EXPECT_TRUE(platform.clockVisible);
  EXPECT_EQ(platform.timerInterval[Timer::Timer2], 0u);
  EXPECT_EQ(main.State().HideTicks, 100);
  // Hide and show touch nothing else.
  EXPECT_TRUE(platform.LogOf("WriteSetting").empty());
  EXPECT_TRUE(platform.LogOf("SetTopMostBand").empty());
}

TEST_F(TimedHide, CountRunsOnceAfterStartAndAHideRestartsIt) {
  LoadAndClearLog();
  EXPECT_EQ(platform.timerInterval[Timer::Timer2], 100u);
  Ticks(50);
  main.Image2MouseDown(kHideCell, kRightButton, 0, 0);
  Ticks(50);  // the end of the first ten seconds after start
  EXPECT_FALSE(platform.clockVisible);
  Ticks(49);
  EXPECT_FALSE(platform.clockVisible);
  main.Timer2Tick();
  EXPECT_TRUE(platform.clockVisible);
}

TEST_F(TimedHide, FaceKeepsRefreshingWhileHidden) {
  LoadAndClearLog();
  main.Image2MouseDown(kHideCell, kLeftButton, 0, 0);
  platform.now.second = 59;
  platform.now.minute = 35;
  main.Timer1Tick();
  EXPECT_EQ(FaceText(), "12:35:59 07/08/2000");
}

}  // namespace
}  // namespace tavorin
