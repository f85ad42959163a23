#include "clock_window/face_reading.h"

#include <array>
#include <string_view>

namespace tavorin {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames{
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The two digits from `cell` on as a number.
int Field(const FaceDigits& digits, int cell) { return digits[cell] * 10 + digits[cell + 1]; }

}  // namespace

std::string FaceReading(const FaceDigits& digits, DateOrder order) {
  for (const int digit : digits) {
    if (digit < 0 || digit > 9) {
      return {};
    }
  }
  // Cells 0-5 the time, 6-9 the date's first two fields in the face's order, 10-13 the year.
  const int month = Field(digits, order == DateOrder::MonthFirst ? 6 : 8);
  const int day = Field(digits, order == DateOrder::MonthFirst ? 8 : 6);
  if (month < 1 || month > 12) {
    return {};
  }
  std::string text;
  for (int cell = 0; cell < 6; ++cell) {
    text += static_cast<char>('0' + digits[cell]);
    if (cell == 1 || cell == 3) {
      text += ':';
    }
  }
  text += ", ";
  const std::string monthName(kMonthNames[static_cast<std::size_t>(month - 1)]);
  // The day as a number said without its leading zero ("5 June", never "zero five").
  const std::string dayText = std::to_string(day);
  std::string year;
  for (int cell = 10; cell < kDigitCellCount; ++cell) {
    year += static_cast<char>('0' + digits[cell]);
  }
  if (order == DateOrder::MonthFirst) {
    text += monthName + ' ' + dayText + ", " + year;
  } else {
    text += dayText + ' ' + monthName + ' ' + year;
  }
  return text;
}

}  // namespace tavorin
