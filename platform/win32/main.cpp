// Tavorin: a desktop clock whose face is its own control panel.
#include "clock_window/main_frm.h"
#include "help_window/about_frm.h"
#include "platform/win32/win32_platform.h"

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
