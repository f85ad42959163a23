/*
 * Drives the hide hot spot on simulated time: a press hides the clock, one ten-second timer brings
 * it back and stops, and the face keeps running meanwhile.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

using std::chrono::milliseconds;
using std::chrono::seconds;

using TimedHide = ClockFixture;

TEST_F(TimedHide, OneTimeoutOfTenSecondsShowsTheClockAndStopsItsTimer) {
  Load();
  // Taken after Load, since the start itself saves; a later difference can then only come from the
  // hide or the show.
  const auto stored = desktop.settings;
  const int commits = desktop.commits;
  Press(kHideCell);
  EXPECT_FALSE(window.shown);
  EXPECT_FALSE(program.holdsPointer) << "a hidden window holds no pointer";
  // 9999 ms and then 1 ms pin the return to exactly 10000.
  desktop.Advance(milliseconds(9999));
  EXPECT_FALSE(window.shown);
  desktop.Advance(milliseconds(1));
  EXPECT_TRUE(window.shown);
  // One wake-up for the whole hide, not a count.
  EXPECT_EQ(program.wakeUps[Timer::TimedHide], 1);
  EXPECT_EQ(program.timers[Timer::TimedHide].interval, 0u);
  // Hide and show touch nothing else.
  EXPECT_EQ(desktop.settings, stored);
  EXPECT_EQ(desktop.commits, commits);
  EXPECT_TRUE(window.above);
}

TEST_F(TimedHide, AStartArmsNoHideTimerAndEveryHideHasItsOwnTenSeconds) {
  Load();
  EXPECT_EQ(program.timers[Timer::TimedHide].interval, 0u) << "a shown clock needs no hide timer";
  // The second pass shows that the stopped timer is armed again with the full 10000 ms.
  for (int hide = 0; hide < 2; ++hide) {
    Press(kHideCell, PointerButton::Right);
    desktop.Release(PointerButton::Right);
    EXPECT_FALSE(window.shown) << hide;
    EXPECT_EQ(program.timers[Timer::TimedHide].interval, 10000u) << hide;
    desktop.Advance(seconds(10));
    EXPECT_TRUE(window.shown) << hide;
  }
}

TEST_F(TimedHide, FaceKeepsRefreshingWhileHidden) {
  Load();
  Press(kHideCell);
  desktop.Advance(seconds(5));
  EXPECT_FALSE(window.shown);
  // Five seconds reach 12:35:01 across a minute's end, so the minute must turn while hidden too.
  EXPECT_EQ(FaceText(), "12:35:01 07/08/2000");
}

}  // namespace
}  // namespace tavorin
