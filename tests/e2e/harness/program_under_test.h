// Which of the two programs a shared end-to-end case runs against, and the
// program itself: the Windows build under Wine or the native Linux build.
#pragma once

#include <memory>
#include <string>

#include "support/clock_program.h"

namespace tavorin::e2e {

enum class Build { Windows, Native };

// "windows" or "native", for test names.
const char* BuildName(Build build);

// The program for `build`, its evidence named after `testName`; nothing where this
// build of the project has no such program (`whyNot` then says so).
std::unique_ptr<support::ClockProgram> MakeProgram(Build build, const std::string& testName,
                                                   std::string& whyNot);

}  // namespace tavorin::e2e
