#include "clock_window/face_reading.h"

#include <string_view>

namespace tavorin {

std::string FaceReading(const FaceDigits& digits) {
  // The separators between the digit cells, as the face's colons, gap and slashes show
  // them: cell 0 and 1 are the hour, 6-9 the date's first two fields, 10-13 the year.
  static constexpr std::array<std::string_view, kDigitCellCount> kAfter{
      "", ":", "", ":", "", ", ", "", "/", "", "/", "", "", "", ""};
  std::string text;
  for (int cell = 0; cell < kDigitCellCount; ++cell) {
    const int digit = digits[cell];
    if (digit < 0 || digit > 9) {
      return {};
    }
    text += static_cast<char>('0' + digit);
    text += kAfter[cell];
  }
  return text;
}

}  // namespace tavorin
