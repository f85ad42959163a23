// The clock places itself and stays above other windows through X11: without an X
// display to reach it cannot run, and says why and how to get one before Qt
// would end it with an abort and advice that does not help.
#pragma once

#include <optional>
#include <string>

namespace tavorin::qt_linux {

struct X11DisplayCheck {
  std::string problem;  // what to tell the user when no display can be reached now
  // The resources the desktop loaded into the server (xrdb), read over the same
  // connection: each connection before Qt's own costs the start a server round trip.
  std::optional<std::string> resources;
};

X11DisplayCheck CheckX11Display();

}  // namespace tavorin::qt_linux
