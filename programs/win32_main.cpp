// Tavorin: a desktop clock whose face is its own control panel.
#include "app/clock.h"
#include "platform/win32/fatal.h"
#include "platform/win32/win32_platform.h"

#if defined(__GLIBCXX__)
// libstdc++'s default handler would print a demangled name to a console this
// program does not have, and its demangler alone is a tenth of the program.
// Report to the user instead, as every other failure is.
namespace __gnu_cxx {
void __verbose_terminate_handler() { tavorin::win32::Fail(L"an unexpected internal error"); }
}  // namespace __gnu_cxx
#endif

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
  tavorin::win32::Win32Platform platform(instance);
  tavorin::Clock clock(platform);
  return platform.Run(clock);
}
