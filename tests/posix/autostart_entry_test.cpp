#include "platform/posix/autostart_entry.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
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
  EXPECT_TRUE(ExecStarts(GetParam().exec, GetParam().program)) << "read back as another program";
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

  EXPECT_EQ(WriteAutostartEntry(entry_, true, program_).start, LogonStart::On);
  const std::string on = ReadFile(entry_);
  EXPECT_NE(on.find("[Desktop Entry]\nType=Application\n"), std::string::npos);
  EXPECT_NE(on.find("\nExec=\"/opt/my clock/tavorin\"\n"), std::string::npos);
  EXPECT_EQ(on.find("Hidden"), std::string::npos);

  // Hidden=true also hides a system-wide entry of the same name.
  const AutostartWrite off = WriteAutostartEntry(entry_, false, program_);
  EXPECT_EQ(off.start, LogonStart::Off);
  EXPECT_FALSE(off.problem.Happened());
  EXPECT_NE(ReadFile(entry_).find("\nHidden=true\n"), std::string::npos);
  EXPECT_EQ(WriteAutostartEntry(entry_, true, program_).start, LogonStart::On);
}

// Each of the desktop's own off switches, written by its session settings into our
// entry, is kept through a start that asks for "on", and reported; turning start at
// logon off and on again from the face is the user's own choice.
TEST_F(AutostartEntryTest, TheDesktopsOwnSwitchesAreKeptAndReported) {
  for (const std::string off : {"X-GNOME-Autostart-enabled=false", "Hidden=true"}) {
    WriteFile(entry_,
              "[Desktop Entry]\nType=Application\nExec=\"/opt/my clock/tavorin\"\n" + off + "\n");
    EXPECT_EQ(ReadAutostartEntry(entry_, program_), LogonStart::BlockedByUser) << off;
    const AutostartWrite started = WriteAutostartEntry(entry_, true, program_);
    EXPECT_EQ(started.start, LogonStart::BlockedByUser) << off;
    EXPECT_FALSE(started.problem.Happened()) << off;
    EXPECT_NE(ReadFile(entry_).find("\n" + off + "\n"), std::string::npos) << off;
    EXPECT_EQ(WriteAutostartEntry(entry_, false, program_).start, LogonStart::Off) << off;
  }
  // Hidden=true the clock wrote for "off" is its own to undo.
  EXPECT_EQ(WriteAutostartEntry(entry_, true, program_).start, LogonStart::On);
}

// An entry the user made that starts this program (the packaged launcher copied into
// the folder) counts as on, however it names the program; one that runs it with
// arguments of its own, or runs another program first, does not.
TEST_F(AutostartEntryTest, AnEntryTheUserMadeThatStartsUsCountsAsOn) {
  const std::filesystem::path bin = folder_.path() / "bin";
  const std::filesystem::path program = bin / "tavorin";
  WriteFile(program, "#!/bin/sh\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  std::filesystem::create_directories(folder_.path() / "links");
  std::filesystem::create_symlink(program, folder_.path() / "links" / "clock");
  const std::string linked = (folder_.path() / "links" / "clock").string();
  const std::string path = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
  ::setenv("PATH", ("/nonexistent::" + bin.string()).c_str(), 1);
  struct Case {
    const char* exec;
    LogonStart start;
  };
  for (const Case& c :
       {Case{"tavorin", LogonStart::On}, Case{"tavorin %U", LogonStart::On},
        Case{"  tavorin\\s%f", LogonStart::On}, Case{"\"tavorin\"", LogonStart::On},
        Case{linked.c_str(), LogonStart::On}, Case{"tavorin --version", LogonStart::Off},
        Case{"env tavorin", LogonStart::Off}, Case{"clock", LogonStart::Off},
        Case{"\"tavorin", LogonStart::Off}, Case{"", LogonStart::Off}}) {
    const std::string text =
        "[Desktop Entry]\nType=Application\nName=Tavorin\nExec=" + std::string(c.exec) +
        "\nIcon=tavorin\n";
    WriteFile(entry_, text);
    EXPECT_EQ(ReadAutostartEntry(entry_, program.string()), c.start) << c.exec;
    EXPECT_EQ(ReadFile(entry_), text) << "reading changed the entry";
  }
  ::setenv("PATH", path.c_str(), 1);
}

TEST_F(AutostartEntryTest, AnEntryForAnotherProgramIsNotOurs) {
  WriteFile(entry_, "[Desktop Entry]\nType=Application\nExec=\"/usr/bin/tavorin\"\n");
  EXPECT_EQ(ReadAutostartEntry(entry_, program_), LogonStart::Off);
  EXPECT_EQ(ReadAutostartEntry(entry_, "/usr/bin/tavorin"), LogonStart::On);
}

// When the entry cannot be written, what is reported is what the next logon will
// really do (what the old entry says, or nothing) and why.
TEST_F(AutostartEntryTest, AFailedWriteReportsTheTruthAndWhy) {
  WriteFile(folder_.path() / "autostart", "a file where the folder should be");
  const AutostartWrite blocked = WriteAutostartEntry(entry_, true, program_);
  EXPECT_EQ(blocked.start, LogonStart::Off);
  EXPECT_EQ(blocked.problem.place, entry_.string());
  EXPECT_EQ(blocked.problem.reason, "a file stands where a folder should be");

  std::filesystem::remove(folder_.path() / "autostart");
  ASSERT_EQ(WriteAutostartEntry(entry_, true, program_).start, LogonStart::On);
  const FullDisk full;
  const AutostartWrite stuck = WriteAutostartEntry(entry_, false, program_);
  EXPECT_EQ(stuck.start, LogonStart::On);
  EXPECT_TRUE(stuck.problem.Happened());
}

// The entry as GLib's own reader and launcher take it (GNOME, Xfce, Cinnamon):
// `gio launch` runs it, and the program that runs is ours, found at its path.
class GlibLaunch : public ::testing::TestWithParam<std::string> {};

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

TEST_P(GlibLaunch, TheLauncherRunsTheProgramAtItsPath) {
  const ScratchFolder folder;
  const std::filesystem::path program = folder.path() / GetParam() / "tavorin";
  const std::filesystem::path ran = folder.path() / "ran";
  // The program writes the path it was started by, whole, then moves it into view.
  WriteFile(program, "#!/bin/sh\nprintf '%s' \"$0\" > " + Quoted(ran.string() + ".part") +
                         " && mv " + Quoted(ran.string() + ".part") + " " + Quoted(ran.string()) +
                         "\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  const std::filesystem::path entry = folder.path() / "autostart" / "tavorin.desktop";
  ASSERT_EQ(WriteAutostartEntry(entry, true, program.string()).start, LogonStart::On);

  const std::string launch = "gio launch " + Quoted(entry.string()) + " 2>&1";
  ASSERT_EQ(std::system(launch.c_str()), 0) << ReadFile(entry);
  for (int wait = 0; wait < 500 && !std::filesystem::exists(ran); ++wait) {
    ::usleep(10'000);  // gio returns once the program is spawned, not when it is done
  }
  EXPECT_EQ(ReadFile(ran), program.string());
}

INSTANTIATE_TEST_SUITE_P(Folders, GlibLaunch,
                         ::testing::Values("plain", "my clock", "a\"quote", "a$HOME", "a`b`",
                                           "a\\b", "semi;colon&amp", "it's", "caf\xc3\xa9",
                                           "tab\there", "new\nline"),
                         [](const auto& info) { return std::to_string(info.index); });

// A path no launcher can start from an entry is never claimed as started: no entry
// is written, the old one stays, and the reason says why.
TEST_F(AutostartEntryTest, APathNoLauncherTakesIsReportedNotClaimed) {
  struct Case {
    std::string program;
    std::string reason;
  };
  for (const Case& c :
       {Case{"/opt/100%/tavorin",
             "the program's path has a % sign in it, which desktop launchers cannot start"},
        Case{"/opt/caf\xe9/tavorin",
             "the program's path is not UTF-8 text, which a desktop entry cannot hold"},
        Case{"/opt/a\xc0\xaf"
             "b/tavorin",  // an overlong "/"
             "the program's path is not UTF-8 text, which a desktop entry cannot hold"}}) {
    EXPECT_EQ(WhyNotLaunchable(c.program), c.reason) << c.program;
    const AutostartWrite written = WriteAutostartEntry(entry_, true, c.program);
    EXPECT_EQ(written.start, LogonStart::Off) << c.program;
    EXPECT_EQ(written.problem.reason, c.reason) << c.program;
    EXPECT_FALSE(std::filesystem::exists(entry_)) << c.program;
    // Off is always possible: the entry says Hidden=true.
    EXPECT_EQ(WriteAutostartEntry(entry_, false, c.program).start, LogonStart::Off);
    EXPECT_NE(ReadFile(entry_).find("\nHidden=true\n"), std::string::npos);
    std::filesystem::remove(entry_);
  }
}

// The desktop's switch as GLib reads it from the entry the clock kept.
TEST_F(AutostartEntryTest, GlibSeesTheKeptSwitch) {
  const std::filesystem::path program = folder_.path() / "bin" / "tavorin";
  WriteFile(program, "#!/bin/sh\n");
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  WriteFile(entry_, "[Desktop Entry]\nType=Application\nExec=" +
                        DesktopExecValue(program.string()) + "\nHidden=true\n");
  ASSERT_EQ(WriteAutostartEntry(entry_, true, program.string()).start, LogonStart::BlockedByUser);
  const std::string read =
      "/usr/bin/python3 -c \"import sys, gi; gi.require_version('Gio', '2.0'); "
      "from gi.repository import Gio; "
      "info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1]); "
      "sys.exit(0 if info is not None and info.get_is_hidden() else 1)\" " +
      Quoted(entry_.string());
  EXPECT_EQ(std::system(read.c_str()), 0) << ReadFile(entry_);
}

}  // namespace
}  // namespace tavorin::posix
