// A failure the program cannot go on from: tell the user, then end.
#pragma once

namespace tavorin::win32 {

[[noreturn]] void Fail(const wchar_t* what);

}  // namespace tavorin::win32
