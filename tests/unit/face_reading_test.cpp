// The face's reading as a screen reader says it: the month by its name, so that no
// listener has to guess which field is the day.
#include <gtest/gtest.h>

#include <string>

#include "clock_window/face_reading.h"

namespace tavorin {
namespace {

struct ReadingCase {
  LocalTime time;
  DateOrder order;
  std::string reading;
};

TEST(FaceReading, SaysTheTimeThenTheDateWithItsMonthNamedInTheFacesOrder) {
  const ReadingCase cases[] = {
      {{2026, 12, 18, 14, 5, 9}, DateOrder::DayFirst, "14:05:09, 18 December 2026"},
      {{2026, 12, 18, 14, 5, 9}, DateOrder::MonthFirst, "14:05:09, December 18, 2026"},
      // Fields that read alike both ways: the day keeps no leading zero.
      {{2026, 6, 5, 5, 6, 7}, DateOrder::DayFirst, "05:06:07, 5 June 2026"},
      {{2026, 6, 5, 5, 6, 7}, DateOrder::MonthFirst, "05:06:07, June 5, 2026"},
      {{2000, 1, 31, 0, 0, 0}, DateOrder::DayFirst, "00:00:00, 31 January 2000"},
      {{1999, 11, 30, 23, 59, 59}, DateOrder::MonthFirst, "23:59:59, November 30, 1999"},
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE(c.reading);
    EXPECT_EQ(FaceReading(DigitsFor(c.time, c.order), c.order), c.reading);
  }
}

TEST(FaceReading, SaysNothingForAFaceNotYetDrawnOrAMonthItCannotName) {
  FaceDigits blank{};
  blank.fill(-1);
  EXPECT_EQ(FaceReading(blank, DateOrder::DayFirst), "");
  // Month 13 read in the wrong order: no name to give it, so no reading that misleads.
  const FaceDigits digits = DigitsFor({2026, 12, 13, 1, 2, 3}, DateOrder::DayFirst);
  EXPECT_EQ(FaceReading(digits, DateOrder::MonthFirst), "");
}

}  // namespace
}  // namespace tavorin
