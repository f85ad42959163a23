#include "harness/program_under_test.h"

#include "harness/configured_paths.h"
#include "support/linux_clock.h"
#include "support/wine_clock.h"

namespace tavorin::e2e {

const char* BuildName(Build build) { return build == Build::Windows ? "windows" : "linux"; }

std::unique_ptr<support::ClockProgram> MakeProgram(Build build, const std::string& testName,
                                                   std::string& whyNot,
                                                   const support::ScreenLayout& layout) {
  if (build == Build::Windows) {
    return std::make_unique<support::WineClock>(testName, ConfiguredPaths(), layout);
  }
  const support::LinuxPaths& paths = ConfiguredLinuxPaths();
  if (paths.exe.empty()) {
    whyNot = "the Linux clock is not part of this build";
    return nullptr;
  }
  return std::make_unique<support::LinuxClock>(testName, paths, layout);
}

}  // namespace tavorin::e2e
