#include "platform/posix/autostart_entry.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/posix/scratch_folder.h"

namespace tavorin::posix {
namespace {

using testing::FullDisk;
using testing::ReadFile;
using testing::ScratchFolder;
using testing::WriteFile;

struct ExecCase {
  const char* name;
  friend void PrintTo(const ExecCase& c, std::ostream* out) { *out << c.name; }
  std::string program;
  std::string exec;  // as it must stand in the file
};

class ExecQuoting : public ::testing::TestWithParam<ExecCase> {};

TEST_P(ExecQuoting, FollowsTheDesktopEntryRules) {
  EXPECT_EQ(DesktopExecValue(GetParam().program), GetParam().exec);
}

// Quoting first (", `, $ and \ take a backslash, % doubles), then the string
// escapes of the file (a backslash doubles again, a newline becomes \n).
INSTANTIATE_TEST_SUITE_P(
    Paths, ExecQuoting,
    ::testing::Values(ExecCase{"Plain", "/usr/bin/tavorin", R"("/usr/bin/tavorin")"},
                      ExecCase{"Blank", "/opt/my clock/tavorin", R"("/opt/my clock/tavorin")"},
                      ExecCase{"Quote", R"(/a"b/tavorin)", R"("/a\\"b/tavorin")"},
                      ExecCase{"Dollar", "/a$HOME/tavorin", R"("/a\\$HOME/tavorin")"},
                      ExecCase{"Backtick", "/a`b/tavorin", R"("/a\\`b/tavorin")"},
                      ExecCase{"Backslash", R"(/a\b/tavorin)", R"("/a\\\\b/tavorin")"},
                      ExecCase{"Percent", "/100%/tavorin", R"("/100%%/tavorin")"},
                      ExecCase{"Newline", "/a\nb/tavorin", R"("/a\nb/tavorin")"},
                      ExecCase{"Reserved", "/a;b&c|d<e>f~g#h*i?(j)'k/tavorin",
                               R"("/a;b&c|d<e>f~g#h*i?(j)'k/tavorin")"}),
    [](const auto& info) { return std::string(info.param.name); });

class AutostartEntryTest : public ::testing::Test {
 protected:
  ScratchFolder folder_;
  std::filesystem::path entry_ = folder_.path() / "autostart" / "tavorin.desktop";
  std::string program_ = "/opt/my clock/tavorin";
};

TEST_F(AutostartEntryTest, OnStartsTheProgramOffHidesTheEntry) {
  EXPECT_EQ(ReadAutostartEntry(entry_, program_), LogonStart::Off);

  EXPECT_EQ(WriteAutostartEntry(entry_, true, program_), LogonStart::On);
  const std::string on = ReadFile(entry_);
  EXPECT_NE(on.find("[Desktop Entry]\nType=Application\n"), std::string::npos);
  EXPECT_NE(on.find("\nExec=\"/opt/my clock/tavorin\"\n"), std::string::npos);
  EXPECT_EQ(on.find("Hidden"), std::string::npos);

  // Hidden=true also hides a system-wide entry of the same name.
  EXPECT_EQ(WriteAutostartEntry(entry_, false, program_), LogonStart::Off);
  EXPECT_NE(ReadFile(entry_).find("\nHidden=true\n"), std::string::npos);
}

TEST_F(AutostartEntryTest, TheDesktopsOwnSwitchIsKeptAndReported) {
  WriteFile(entry_,
            "[Desktop Entry]\nType=Application\nExec=\"/opt/my clock/tavorin\"\n"
            "X-GNOME-Autostart-enabled=false\n");
  EXPECT_EQ(ReadAutostartEntry(entry_, program_), LogonStart::BlockedByUser);
  EXPECT_EQ(WriteAutostartEntry(entry_, true, program_), LogonStart::BlockedByUser);
  EXPECT_NE(ReadFile(entry_).find("\nX-GNOME-Autostart-enabled=false\n"), std::string::npos);
  EXPECT_EQ(WriteAutostartEntry(entry_, false, program_), LogonStart::Off);
}

TEST_F(AutostartEntryTest, AnEntryForAnotherProgramIsNotOurs) {
  WriteFile(entry_, "[Desktop Entry]\nType=Application\nExec=\"/usr/bin/tavorin\"\n");
  EXPECT_EQ(ReadAutostartEntry(entry_, program_), LogonStart::Off);
  EXPECT_EQ(ReadAutostartEntry(entry_, "/usr/bin/tavorin"), LogonStart::On);
}

// When the entry cannot be written, what is reported is what the next logon will
// really do: what the old entry says, or nothing.
TEST_F(AutostartEntryTest, AFailedWriteReportsTheTruth) {
  WriteFile(folder_.path() / "autostart", "a file where the folder should be");
  EXPECT_EQ(WriteAutostartEntry(entry_, true, program_), LogonStart::Off);

  std::filesystem::remove(folder_.path() / "autostart");
  ASSERT_EQ(WriteAutostartEntry(entry_, true, program_), LogonStart::On);
  const FullDisk full;
  EXPECT_EQ(WriteAutostartEntry(entry_, false, program_), LogonStart::On);
}

}  // namespace
}  // namespace tavorin::posix
