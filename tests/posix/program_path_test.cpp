#include "platform/posix/program_path.h"

#include <gtest/gtest.h>

#include "tests/posix/scratch_folder.h"

namespace tavorin::posix {
namespace {

// After a package replaced the running program's file, the kernel names the old one
// "<path> (deleted)": a start at logon must name the path, where the new one stands.
TEST(ProgramPath, AReplacedProgramIsNamedByThePathItWasInstalledAt) {
  const testing::ScratchFolder folder;
  const std::string installed = (folder.path() / "tavorin").string();
  EXPECT_EQ(ProgramAsInstalled(installed + " (deleted)"), installed + " (deleted)")
      << "nothing stands there: no path to name";
  testing::WriteFile(installed, "the upgraded program");
  EXPECT_EQ(ProgramAsInstalled(installed + " (deleted)"), installed);
  EXPECT_EQ(ProgramAsInstalled(installed), installed);
  EXPECT_FALSE(RunningProgramPath().empty());
  EXPECT_EQ(RunningProgramPath().find(" (deleted)"), std::string::npos);
}

}  // namespace
}  // namespace tavorin::posix
