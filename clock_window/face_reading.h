// The face read as text, for assistive technology: the time as the face shows it, then
// the date with its month named, in the face's order ("14:05:09, 18 December 2026" day
// first, "14:05:09, December 18, 2026" month first). Spoken, "05/06/2026" tells no one
// which field is the day; a month's name does.
#pragma once

#include <string>

#include "clock_window/face_digits.h"

namespace tavorin {

// Empty while any digit cell shows nothing yet (a digit outside 0-9), or the month
// field holds no month.
std::string FaceReading(const FaceDigits& digits, DateOrder order);

}  // namespace tavorin
