// The clock places itself and stays above other windows through X11: without an X
// display to reach it cannot run, and says why and how to get one before Qt
// would end it with an abort and advice that does not help.
#pragma once

#include <string>

namespace tavorin::qt_linux {

// What to tell the user when no X11 display can be reached now; empty when one can.
std::string WhyNoX11Display();

}  // namespace tavorin::qt_linux
