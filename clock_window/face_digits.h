// What the fourteen digit cells show for one reading of the clock.
#pragma once

#include <array>

#include "core/face_layout.h"
#include "platform/platform.h"

namespace tavorin {

enum class DateOrder { MonthFirst, DayFirst };

// Digit for each of the cells 0-13.
using FaceDigits = std::array<int, kDigitCellCount>;

FaceDigits DigitsFor(const LocalTime& time, DateOrder order);

// Tooltip of date cell 6, 7, 8 or 9 in the given order.
std::string_view DateCellTooltip(int cell, DateOrder order);

}  // namespace tavorin
