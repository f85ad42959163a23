// A failure the clock cannot run past: told to the user, then the program ends.
#pragma once

class QString;

namespace tavorin::qt_linux {

[[noreturn]] void Fail(const QString& what);

}  // namespace tavorin::qt_linux
