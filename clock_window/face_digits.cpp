/*
 * Splits one clock reading into decimal digits for the cells and names the date cells; both need
 * the same order, or tips and digits disagree.
 */
#include "clock_window/face_digits.h"

#include "core/face_layout.h"

namespace tavorin {

namespace {

void PutTwoDigits(FaceDigits& digits, int cell, int value) {
  digits[cell] = (value / 10) % 10;
  digits[cell + 1] = value % 10;
}

}  // namespace

FaceDigits DigitsFor(const LocalTime& time, DateOrder order) {
  FaceDigits digits{};
  PutTwoDigits(digits, 0, time.hour);
  PutTwoDigits(digits, 2, time.minute);
  PutTwoDigits(digits, 4, time.second);
  const bool monthFirst = order == DateOrder::MonthFirst;
  PutTwoDigits(digits, monthFirst ? 6 : 8, time.month);
  PutTwoDigits(digits, monthFirst ? 8 : 6, time.day);
  // 2026 / 100 gives 20 for cells 10 and 11; the last % 100 drops a fifth digit.
  PutTwoDigits(digits, 10, (time.year / 100) % 100);
  PutTwoDigits(digits, 12, time.year % 100);
  return digits;
}

std::string_view DateCellTooltip(int cell, DateOrder order) {
  const bool firstField = cell == 6 || cell == 7;
  const bool monthFirst = order == DateOrder::MonthFirst;
  // Cell 8 with the day first compares false with false, so it gets the month's tip.
  return firstField == monthFirst ? kTipMonth : kTipDay;
}

}  // namespace tavorin
