/*
 * Turns a Build value into the program a test drives, and into the name shown for it.
 * MakeProgram() handles Windows and the simulated desktop first and treats what is left as Linux;
 * a null result comes with its reason in whyNot, which ProgramTest::SetUp() gives when it skips
 * the test.
 */
#include "harness/program_under_test.h"

#include "harness/configured_paths.h"
#include "support/linux_clock.h"
#include "support/wine_clock.h"
#if TAVORIN_E2E_SIMULATED
#include "harness/simulated_program.h"
#endif

namespace tavorin::e2e {

const char* BuildName(Build build) {
  switch (build) {
    case Build::Windows:
      return "windows";
    case Build::Linux:
      return "linux";
    case Build::Simulated:
      break;
  }
  return "simulated";
}

std::unique_ptr<support::ClockProgram> MakeProgram(Build build, const std::string& testName,
                                                   std::string& whyNot,
                                                   const support::ScreenLayout& layout) {
  if (build == Build::Windows) {
    return std::make_unique<support::WineClock>(testName, ConfiguredPaths(), layout);
  }
  if (build == Build::Simulated) {
#if TAVORIN_E2E_SIMULATED
    return std::make_unique<SimulatedProgram>(ConfiguredPaths().assets, ConfiguredPaths().artifacts,
                                              testName, layout);
#else
    whyNot = "the simulated desktop is built only with the whole project";
    return nullptr;
#endif
  }
  const support::LinuxPaths& paths = ConfiguredLinuxPaths();
  // An empty exe path marks a build without the Linux clock, so the caller gets a reason instead
  // of a program.
  if (paths.exe.empty()) {
    whyNot = "the Linux clock is not part of this build";
    return nullptr;
  }
  return std::make_unique<support::LinuxClock>(testName, paths, layout);
}

}  // namespace tavorin::e2e
