// What only the Linux clock shows of the user's files and of a start the system
// starves: an unchanged start writes nothing, a replaced program file still starts at
// logon by its path (as GLib's own reader takes the entry), files other users can
// change are refused with the clock's notice, two clocks of one user on two displays
// keep each other's changes, and a start that cannot run says why and ends.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "core/face_layout.h"
#include "harness/configured_paths.h"
#include "harness/pointer_gestures.h"
#include "harness/program_checks.h"
#include "support/linux_clock.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace tavorin::e2e {
namespace {

using support::ClockWindow;
using support::kEffectTimeout;
using support::kQuiet;
using support::kStartTimeout;
using support::LinuxClock;
using support::ScreenPoint;
using support::StoredSettings;
using support::WaitUntil;
using support::XDisplay;

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) {
    quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  }
  return quoted + "'";
}

class LinuxStoresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (ConfiguredLinuxPaths().exe.empty()) {
      GTEST_SKIP() << "this build has no Linux clock";
    }
  }

  // A clock with a display and files of its own, its evidence named after the test
  // and kept should the test fail; it lives until the test's end.
  LinuxClock& Make(const std::string& part = "", const std::filesystem::path& exe = {}) {
    support::LinuxPaths paths = ConfiguredLinuxPaths();
    if (!exe.empty()) {
      paths.exe = exe;
    }
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    clocks_.push_back(std::make_unique<LinuxClock>(
        std::string(test->test_suite_name()) + "." + test->name() + part, paths));
    return *clocks_.back();
  }

  // Starts `clock` and waits for its face; a fatal failure when it does not come.
  static void Start(LinuxClock& clock, const std::map<std::string, std::string>& extra = {}) {
    clock.StartClock(extra);
    const std::optional<ClockWindow> window = clock.WaitForClockFace();
    ASSERT_TRUE(window.has_value()) << "no clock face; the clock is " << clock.ClockState() << "\n"
                                    << clock.ClockLog();
  }

  static ScreenPoint Face(LinuxClock& clock) {
    const ClockWindow window = clock.FindClockWindow();
    return {window.clientLeft, window.clientTop};
  }

  static void End(LinuxClock& clock) {
    ClickCell(clock, Face(clock), kExitCell);
    ASSERT_TRUE(clock.ClockEnds(kEffectTimeout)) << clock.ClockState();
  }

  void TearDown() override {
    for (const auto& clock : clocks_) {
      clock->Finish(HasFailure());
    }
    clocks_.clear();
  }

 private:
  std::vector<std::unique_ptr<LinuxClock>> clocks_;
};

struct FileFacts {
  ino_t inode = 0;
  timespec changed{};
  bool operator==(const FileFacts& other) const {
    return inode == other.inode && changed.tv_sec == other.changed.tv_sec &&
           changed.tv_nsec == other.changed.tv_nsec;
  }
};

std::optional<FileFacts> Facts(const std::filesystem::path& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) {
    return std::nullopt;
  }
  return FileFacts{info.st_ino, info.st_mtim};
}

// The first start writes the settings and no autostart entry; a start with nothing to
// change writes nothing at all.
TEST_F(LinuxStoresTest, AFirstStartWritesNoLogonEntryAndAnUnchangedStartWritesNothing) {
  LinuxClock& clock = Make();
  clock.StoreSettings({});
  ASSERT_NO_FATAL_FAILURE(Start(clock));
  // The help window shows at the end of the start, after its save.
  ASSERT_TRUE(WaitUntil([&] { return clock.FindHelpWindow().visible; }, kEffectTimeout));
  EXPECT_TRUE(StoreBecomes(clock, {{"Left", "0"},
                                   {"Top", "0"},
                                   {"AmerEuro", "True"},
                                   {"TopMost", "True"},
                                   {"Startup", "False"},
                                   {"ShowAbout", "1"}}));
  ASSERT_NO_FATAL_FAILURE(End(clock));
  EXPECT_FALSE(std::filesystem::exists(clock.AutostartEntry().parent_path()))
      << ReadText(clock.AutostartEntry());

  const std::optional<FileFacts> before = Facts(clock.SettingsFile());
  const std::optional<FileFacts> folderBefore = Facts(clock.SettingsFile().parent_path());
  ASSERT_TRUE(before.has_value());
  ASSERT_NO_FATAL_FAILURE(Start(clock));
  ASSERT_TRUE(WaitUntil([&] { return clock.FindHelpWindow().visible; }, kEffectTimeout));
  EXPECT_EQ(Facts(clock.SettingsFile()), before) << "the settings file was written again";
  EXPECT_EQ(Facts(clock.SettingsFile().parent_path()), folderBefore)
      << "something was written beside it";
  EXPECT_FALSE(std::filesystem::exists(clock.AutostartEntry().parent_path()));
  ASSERT_NO_FATAL_FAILURE(End(clock));
}

// A package upgrade replaces the program file while the clock runs: start at logon,
// turned on before and after, names the program where it is installed, and GLib's
// own reader takes the entry and finds that program.
TEST_F(LinuxStoresTest, AReplacedProgramStartsAtLogonByThePathItIsInstalledAt) {
  const support::TempDir install("tavorin-install");
  const std::filesystem::path program = install.path() / "bin" / "tavorin";
  std::filesystem::create_directories(program.parent_path());
  std::filesystem::copy_file(ConfiguredLinuxPaths().exe, program);
  LinuxClock& clock = Make("", program);
  clock.StoreSettings(kQuiet);
  ASSERT_NO_FATAL_FAILURE(Start(clock));
  const ScreenPoint face = Face(clock);
  const std::string own = '"' + program.string() + '"';
  ClickCell(clock, face, kRunAtLogonCell);
  ASSERT_TRUE(WaitUntil([&] { return clock.LogonCommand() == own; }, kEffectTimeout));

  // As dpkg installs a new version: the new file beside the old, renamed over it (the
  // kernel then calls the running one ".../tavorin (deleted)").
  const std::filesystem::path unpacked = program.parent_path() / "tavorin.dpkg-new";
  std::filesystem::copy_file(ConfiguredLinuxPaths().exe, unpacked);
  std::filesystem::rename(unpacked, program);

  EXPECT_EQ(clock.TooltipOf(kRunAtLogonCell), std::string(kTipRunManually));
  ClickCell(clock, face, kRunAtLogonCell);  // off
  ASSERT_TRUE(WaitUntil([&] { return !clock.LogonCommand().has_value(); }, kEffectTimeout));
  ClickCell(clock, face, kRunAtLogonCell);  // on again
  std::optional<std::string> logon;
  EXPECT_TRUE(WaitUntil([&] { return (logon = clock.LogonCommand()) == own; }, kEffectTimeout))
      << "logon runs " << logon.value_or("(nothing)");
  EXPECT_EQ(clock.TooltipOf(kRunAtLogonCell), std::string(kTipRunManually));

  const std::string glib =
      "/usr/bin/python3 -c \"import sys, gi; gi.require_version('Gio', '2.0'); "
      "from gi.repository import Gio, GLib; "
      "info = Gio.DesktopAppInfo.new_from_filename(sys.argv[1]); "
      "argv = GLib.shell_parse_argv(info.get_commandline())[1] if info else []; "
      "sys.exit(0 if argv[:1] == [sys.argv[2]] and GLib.find_program_in_path(argv[0]) else 1)\" " +
      Quoted(clock.AutostartEntry().string()) + " " + Quoted(program.string());
  EXPECT_EQ(std::system(glib.c_str()), 0) << clock.LogonEntryText();
  ASSERT_NO_FATAL_FAILURE(End(clock));
}

// What another local user could change (a careless chmod 777 of the settings folder,
// a link of theirs in the user's place) is refused: the clock says so with its own
// notice and writes neither the settings nor an autostart entry.
struct RefusedCase {
  const char* name;
  bool asRoot;  // only root can give a link to another user
  void (*arrange)(LinuxClock& clock);
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedStoreTest : public LinuxStoresTest,
                         public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedStoreTest, IsToldAndNothingIsWritten) {
  if (GetParam().asRoot && ::geteuid() != 0) {
    GTEST_SKIP() << "only root can give a link to another user";
  }
  LinuxClock& clock = Make();
  clock.StoreSettings(kQuiet);
  GetParam().arrange(clock);
  const std::string settingsBefore = ReadText(clock.SettingsFile());
  ASSERT_NO_FATAL_FAILURE(Start(clock));
  ClickCell(clock, Face(clock), kSwapCell);
  const std::string notice =
      "Tavorin could not save its settings in " + clock.SettingsFile().string() + ": ";
  EXPECT_TRUE(
      WaitUntil([&] { return clock.ClockLog().find(notice) != std::string::npos; }, kEffectTimeout))
      << clock.ClockLog();
  EXPECT_EQ(ReadText(clock.SettingsFile()), settingsBefore);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(clock.SettingsFile().parent_path()),
                          std::filesystem::directory_iterator()),
            1)
      << "a file was left beside the settings";
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(clock.AutostartEntry())))
      << ReadText(clock.AutostartEntry());
  ASSERT_NO_FATAL_FAILURE(End(clock));
}

INSTANTIATE_TEST_SUITE_P(
    Places, RefusedStoreTest,
    ::testing::Values(RefusedCase{"AFolderOthersCanWrite", false,
                                  [](LinuxClock& clock) {
                                    std::filesystem::permissions(clock.SettingsFile().parent_path(),
                                                                 std::filesystem::perms::all);
                                  }},
                      RefusedCase{"ALinkOfAnotherUserToTheAutostartEntry", true,
                                  [](LinuxClock& clock) {
                                    // Planted where a write through it would make a logon command.
                                    const std::filesystem::path file = clock.SettingsFile();
                                    std::filesystem::remove(file);
                                    std::filesystem::create_symlink(clock.AutostartEntry(), file);
                                    ASSERT_EQ(::lchown(file.c_str(), 65534, 65534), 0)  // nobody's
                                        << std::strerror(errno);
                                  }}),
    [](const auto& info) { return std::string(info.param.name); });

// Two clocks of one user on two X displays, one settings file: a swap on one and a drag
// on the other both last.
TEST_F(LinuxStoresTest, TwoClocksOfOneUserOnTwoDisplaysKeepEachOthersChanges) {
  LinuxClock& one = Make(".one");
  LinuxClock& other = Make(".other");
  one.StoreSettings(kQuiet);
  const std::map<std::string, std::string> shared{{"XDG_CONFIG_HOME", one.ConfigHome().string()}};
  ASSERT_NO_FATAL_FAILURE(Start(one, shared));
  ASSERT_NO_FATAL_FAILURE(Start(other, shared));

  ClickCell(other, Face(other), kSwapCell);
  ASSERT_TRUE(WaitUntil(
      [&] { return one.ReadStoredSettings().value_or(StoredSettings{})["AmerEuro"] == "False"; },
      kEffectTimeout));
  const ScreenPoint from = support::CellCentre(Face(one), kMoveCell);
  one.x().Drag(from, {from.x + 150, from.y + 90}, XDisplay::kLeftButton);
  ParkPointer(one);
  EXPECT_TRUE(StoreBecomes(one, {{"Left", "2250"},
                                 {"Top", "1350"},
                                 {"AmerEuro", "False"},
                                 {"TopMost", "True"},
                                 {"Startup", "False"},
                                 {"ShowAbout", "0"}}));
  ClickCell(other, Face(other), kTopMostCell);
  EXPECT_TRUE(StoreBecomes(one, {{"Left", "2250"},
                                 {"Top", "1350"},
                                 {"AmerEuro", "False"},
                                 {"TopMost", "False"},
                                 {"Startup", "False"},
                                 {"ShowAbout", "0"}}));
  ASSERT_NO_FATAL_FAILURE(End(one));
  ASSERT_NO_FATAL_FAILURE(End(other));
}

// A start without the descriptors or the memory a clock needs says why and ends.
struct StarvedCase {
  const char* name;
  const char* limits;  // the shell's ulimit commands
  const char* why;
};

void PrintTo(const StarvedCase& c, std::ostream* out) { *out << c.name; }

class StarvedStartTest : public LinuxStoresTest,
                         public ::testing::WithParamInterface<StarvedCase> {};

TEST_P(StarvedStartTest, SaysWhyAndEnds) {
  const support::TempDir folder("tavorin-starved");
  const std::filesystem::path starter = folder.path() / "tavorin";
  WriteText(starter, "#!/bin/sh\n" + std::string(GetParam().limits) + " || exit 99\nexec " +
                         Quoted(ConfiguredLinuxPaths().exe.string()) + " \"$@\"\n");
  std::filesystem::permissions(starter, std::filesystem::perms::owner_all);
  LinuxClock& clock = Make("", starter);
  clock.StoreSettings(kQuiet);
  const std::string before = ReadText(clock.SettingsFile());
  clock.StartClock();
  ASSERT_TRUE(clock.ClockEnds(kStartTimeout)) << "the starved clock still runs";
  EXPECT_EQ(clock.ClockState(), "ended with exit code 1") << clock.ClockLog();
  EXPECT_NE(clock.ClockLog().find("Tavorin cannot start: " + std::string(GetParam().why)),
            std::string::npos)
      << clock.ClockLog();
  EXPECT_EQ(ReadText(clock.SettingsFile()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Limits, StarvedStartTest,
    ::testing::Values(StarvedCase{"EightFiles", "ulimit -n 8", "it needs to open 64 files at once"},
                      StarvedCase{"TenFiles", "ulimit -n 10", "it needs to open 64 files at once"},
                      StarvedCase{"AHundredMegabytes", "ulimit -v 100000",
                                  "it needs 160 MiB of memory"},
                      // Enough memory, but each thread's stack as large as most of it: Qt cannot
                      // start the thread that reads from the X server.
                      StarvedCase{"NoRoomForAThread", "ulimit -s 900000 && ulimit -v 600000",
                                  "the system gave it no memory for a thread it needs"}),
    [](const auto& info) { return std::string(info.param.name); });

// A second start beside a clock that takes no knock (stopped here) does not wait for
// ever: it says so and ends as a failed start.
TEST_F(LinuxStoresTest, ASecondStartTellsOfAClockThatDoesNotAnswer) {
  LinuxClock& clock = Make();
  clock.StoreSettings(kQuiet);
  ASSERT_NO_FATAL_FAILURE(Start(clock));
  ASSERT_EQ(::kill(clock.ClockPid(), SIGSTOP), 0);
  const std::optional<int> second = clock.StartAnotherClock(kStartTimeout);
  ::kill(clock.ClockPid(), SIGCONT);
  EXPECT_EQ(second, 1);
  EXPECT_NE(ReadText(clock.evidence() / "another-clock.log")
                .find("Tavorin is already running on this display, but that clock did not answer"),
            std::string::npos)
      << ReadText(clock.evidence() / "another-clock.log");
  // Once it runs again, a start brings it forward as ever.
  EXPECT_EQ(clock.StartAnotherClock(kStartTimeout), 0);
  ASSERT_NO_FATAL_FAILURE(End(clock));
}

}  // namespace
}  // namespace tavorin::e2e
