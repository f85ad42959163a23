/*
 * Checks the path from a clock reading to the face: splitting a time into digits, choosing the
 * delay to the next second, and then the running clock doing both at a tick. The first tests call
 * the plain functions; the rest drive a simulated desktop whose time, reading step and timer
 * lateness they set. Start-up already draws the face and arms the tick, so a test that cares about
 * the first drawing sets the time and settings before Load().
 */
#include <gtest/gtest.h>

#include <chrono>

#include "clock_window/face_digits.h"
#include "clock_window/tick_schedule.h"
#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

LocalTime At(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
  return LocalTime{year, month, day, hour, minute, second, ms};
}

TEST(FaceDigits, BothDateOrdersFor12_34_56On8July2000) {
  const LocalTime time = At(2000, 7, 8, 12, 34, 56);
  // Cells 0 to 5 hold the time, 6 to 9 the two date fields and 10 to 13 the year. Only 6 to 9
  // depend on the order: 07 08 against 08 07.
  const FaceDigits monthFirst{1, 2, 3, 4, 5, 6, 0, 7, 0, 8, 2, 0, 0, 0};
  const FaceDigits dayFirst{1, 2, 3, 4, 5, 6, 0, 8, 0, 7, 2, 0, 0, 0};
  EXPECT_EQ(DigitsFor(time, DateOrder::MonthFirst), monthFirst);
  EXPECT_EQ(DigitsFor(time, DateOrder::DayFirst), dayFirst);
  for (int cell : {6, 7}) {
    EXPECT_EQ(DateCellTooltip(cell, DateOrder::MonthFirst), "Month");
    EXPECT_EQ(DateCellTooltip(cell, DateOrder::DayFirst), "Day");
  }
  for (int cell : {8, 9}) {
    EXPECT_EQ(DateCellTooltip(cell, DateOrder::MonthFirst), "Day");
    EXPECT_EQ(DateCellTooltip(cell, DateOrder::DayFirst), "Month");
  }
}

// The delay is 1000 less the millisecond, so it runs from 1 to 1000. Exactly on a second it is a
// whole 1000, not 0.
TEST(TickSchedule, LandsOnTheNextSecond) {
  struct Case {
    int millisecond;
    std::uint32_t delay;
  };
  for (const Case& c :
       {Case{0, 1000}, Case{1, 999}, Case{500, 500}, Case{997, 3}, Case{998, 2}, Case{999, 1}}) {
    EXPECT_EQ(DelayToNextSecond(c.millisecond), c.delay) << c.millisecond;
    // Whatever the reading, the tick lands on a whole second.
    EXPECT_EQ((c.millisecond + c.delay) % 1000, 0u);
  }
}

class FaceRefresh : public ClockFixture {};

TEST_F(FaceRefresh, TickShowsTimeAndDateMonthFirstWithDateTooltips) {
  Store("AmerEuro", "True");
  desktop.SetTime(At(2000, 7, 8, 12, 34, 56, 250));
  Load();
  EXPECT_EQ(FaceText(), "12:34:56 07/08/2000");
  EXPECT_EQ(Tip(6), "Month");
  EXPECT_EQ(Tip(7), "Month");
  EXPECT_EQ(Tip(8), "Day");
  EXPECT_EQ(Tip(9), "Day");
  EXPECT_EQ(program.timers[Timer::FaceTick].interval, 750u);
}

// A second reading within a tick would differ from the first: 12:59:59.999 becomes 13:00:00.000,
// and mixing the two could show 12:00:00. The last case steps backward instead.
TEST_F(FaceRefresh, EveryCellOfATickComesFromOneReading) {
  // A clock that moves on between readings must never tear the face.
  struct Case {
    LocalTime before;
    std::chrono::milliseconds step;  // how far the clock moves on between two readings
    const char* face = nullptr;
  };
  const Case cases[] = {
      {At(2000, 7, 8, 12, 59, 59, 999), std::chrono::milliseconds(1), "12:59:59 07/08/2000"},
      {At(1999, 12, 31, 23, 59, 59, 999), std::chrono::milliseconds(1), "23:59:59 12/31/1999"},
      {At(2000, 7, 8, 13, 0, 0, 0), std::chrono::milliseconds(-1000), "13:00:00 07/08/2000"},
  };
  Load();  // month first by default
  for (const Case& c : cases) {
    desktop.SetTime(c.before);
    // Set after SetTime(), which itself redraws the face: with the step already on, that reading
    // would move the clock off the case's time. It is zeroed again below for the same reason.
    desktop.readingStep = c.step;
    const int readsBefore = desktop.readings;
    clock.OnTimerTick(Timer::FaceTick);
    EXPECT_EQ(desktop.readings - readsBefore, 1);
    EXPECT_EQ(FaceText(), c.face);
    desktop.readingStep = std::chrono::milliseconds(0);
  }
}

TEST_F(FaceRefresh, IdleSecondRedrawsOnlyChangedCellsAndRearmsForTheNextSecond) {
  desktop.SetTime(At(2000, 7, 8, 12, 34, 56, 3));
  Load();
  const auto glyphs = window.glyphs;
  const auto tooltips = window.tooltips;
  desktop.timerLateness = std::chrono::milliseconds(2);  // the tick comes at 57.002
  // Loaded at 56.003, the tick is due in 997 ms and comes 2 ms late, so 999 ms brings it at
  // 57.002. Only cell 5 changes, from 6 to 7, and the next delay is 998.
  desktop.Advance(std::chrono::milliseconds(999));
  ASSERT_EQ(program.wakeUps[Timer::FaceTick], 1);
  auto expected = glyphs;
  expected[5] = 7;
  EXPECT_EQ(window.glyphs, expected);
  EXPECT_EQ(window.tooltips, tooltips);
  EXPECT_EQ(program.timers[Timer::FaceTick].interval, 998u);

  // An early tick (at 57.500): nothing changed, and the next lands on the second.
  desktop.timerLateness = std::chrono::milliseconds(0);
  // 498 ms more reaches 57.500, short of the 998 armed, so the timer has not fired again and the
  // tick below is made by hand.
  desktop.Advance(std::chrono::milliseconds(498));
  ASSERT_EQ(program.wakeUps[Timer::FaceTick], 1);
  clock.OnTimerTick(Timer::FaceTick);
  EXPECT_EQ(window.glyphs, expected);
  EXPECT_EQ(program.timers[Timer::FaceTick].interval, 500u);
}

// Neither Advance() nor a tick is called: the change of time alone must redraw, first backward to
// 1999 and then forward to 2031.
TEST_F(FaceRefresh, TimeChangeRedrawsAtOnceInEitherDirection) {
  Load();
  desktop.SetTime(At(1999, 1, 2, 3, 4, 5));
  EXPECT_EQ(FaceText(), "03:04:05 01/02/1999");
  desktop.SetTime(At(2031, 11, 30, 22, 10, 0));
  EXPECT_EQ(FaceText(), "22:10:00 11/30/2031");
}

}  // namespace
}  // namespace tavorin
