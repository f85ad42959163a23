// Tavorin: a desktop clock whose face is its own control panel.
#include "clock_window/main_frm.h"
#include "help_window/about_frm.h"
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

namespace {

// The program's two window objects and the platform they stand on.
struct Program {
  explicit Program(HINSTANCE instance) : platform(instance) {}
  tavorin::win32::Win32Platform platform;
  tavorin::MainFrm main{platform, about};
  tavorin::AboutFrm about{platform, main};
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
  Program program(instance);
  program.platform.CreateWindows(program.main, program.about);
  program.main.Load();
  return program.platform.RunEventLoop();
}
