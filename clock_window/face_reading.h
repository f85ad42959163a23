// The face read as text, for assistive technology: what the digit cells show, in the
// face's own order ("14:05:09, 15/12/2026" day first, "14:05:09, 12/15/2026" month first).
#pragma once

#include <string>

#include "clock_window/face_digits.h"

namespace tavorin {

// Empty while any digit cell shows nothing yet (a digit outside 0-9).
std::string FaceReading(const FaceDigits& digits);

}  // namespace tavorin
