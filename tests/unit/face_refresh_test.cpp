#include <gtest/gtest.h>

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
  platform.now = At(2000, 7, 8, 12, 34, 56, 250);
  LoadAndClearLog();
  EXPECT_EQ(FaceText(), "12:34:56 07/08/2000");
  EXPECT_EQ(platform.cellTooltip[6], "Month");
  EXPECT_EQ(platform.cellTooltip[7], "Month");
  EXPECT_EQ(platform.cellTooltip[8], "Day");
  EXPECT_EQ(platform.cellTooltip[9], "Day");
  EXPECT_EQ(platform.timerInterval[Timer::FaceTick], 750u);
}

TEST_F(FaceRefresh, EveryCellOfATickComesFromOneReading) {
  // A clock that moves on between readings must never tear the face.
  struct Case {
    LocalTime before, after;
    const char* face = nullptr;
  };
  const Case cases[] = {
      {At(2000, 7, 8, 12, 59, 59, 999), At(2000, 7, 8, 13, 0, 0), "12:59:59 07/08/2000"},
      {At(1999, 12, 31, 23, 59, 59, 999), At(2000, 1, 1, 0, 0, 0), "23:59:59 12/31/1999"},
      {At(2000, 7, 8, 13, 0, 0, 0), At(2000, 7, 8, 12, 59, 59), "13:00:00 07/08/2000"},
  };
  LoadAndClearLog();  // month first by default
  for (const Case& c : cases) {
    platform.readings = {c.before, c.after, c.after, c.after};
    const int readsBefore = platform.clockReadCount;
    clock.OnTimerTick(Timer::FaceTick);
    EXPECT_EQ(platform.clockReadCount - readsBefore, 1);
    EXPECT_EQ(FaceText(), c.face);
  }
}

TEST_F(FaceRefresh, IdleSecondRedrawsOnlyChangedCellsAndRearmsForTheNextSecond) {
  platform.now = At(2000, 7, 8, 12, 34, 56, 3);
  LoadAndClearLog();
  platform.now = At(2000, 7, 8, 12, 34, 57, 2);
  clock.OnTimerTick(Timer::FaceTick);
  EXPECT_EQ(platform.LogOf("FaceGlyph"), std::vector<std::string>{"FaceGlyph 5 7"});
  EXPECT_TRUE(platform.LogOf("FaceTooltip").empty());
  EXPECT_EQ(platform.timerInterval[Timer::FaceTick], 998u);

  platform.log.clear();
  platform.now = At(2000, 7, 8, 12, 34, 57, 500);  // an early tick: nothing changed
  clock.OnTimerTick(Timer::FaceTick);
  EXPECT_TRUE(platform.LogOf("FaceGlyph").empty());
  EXPECT_EQ(platform.timerInterval[Timer::FaceTick], 500u);
}

TEST_F(FaceRefresh, TimeChangeRedrawsAtOnceInEitherDirection) {
  platform.now = At(2000, 7, 8, 12, 34, 56);
  LoadAndClearLog();
  platform.now = At(1999, 1, 2, 3, 4, 5);
  main.TimeChanged();
  EXPECT_EQ(FaceText(), "03:04:05 01/02/1999");
  platform.now = At(2031, 11, 30, 22, 10, 0);
  main.TimeChanged();
  EXPECT_EQ(FaceText(), "22:10:00 11/30/2031");
}

}  // namespace
}  // namespace tavorin
