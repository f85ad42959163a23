// The Linux clock and what the user wrote: a save that fails, and a claim of the one clock
// that cannot be kept, are told beside the face (and on the standard error); a real click keeps the
// user's own lines in the settings file; without an X display the program says what it needs and
// ends.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/wait.h"

// Xlib last: its macros (None, Bool) break the names of the headers above.
#include "support/linux_clock.h"
#include "support/x_window_facts.h"

namespace tavorin::qt_linux::testing {
namespace {

using support::ScreenPoint;
using support::WaitUntil;

constexpr char kProblemTitle[] = "Tavorin: Problem";
constexpr support::Rgb kNoteBackground{255, 255, 225};  // the note's light yellow

std::string ReadText(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

class UserFiles : public ::testing::Test {
 protected:
  UserFiles() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    clock_ = std::make_unique<support::LinuxClock>(
        std::string(test->test_suite_name()) + "." + test->name(),
        support::LinuxPaths{TAVORIN_LINUX_EXE, TAVORIN_ASSETS, TAVORIN_EVIDENCE},
        support::OneMonitor(), support::LinuxDesktop{"", ""});
  }
  ~UserFiles() override { clock_->Finish(HasFailure()); }

  // Starts the clock; its window once it is mapped, else 0.
  Window StartClock(const std::map<std::string, std::string>& environment = {}) {
    clock_->StartClock(environment);
    Window window = 0;
    WaitUntil(
        [&] {
          window = support::ClientNamed(clock_->view(), "Form1");
          return window != 0 && support::Viewable(clock_->view(), window);
        },
        support::kStartTimeout, std::chrono::milliseconds(20));
    return window != 0 && support::Viewable(clock_->view(), window) ? window : 0;
  }

  // The problem note once it shows, else 0.
  Window ShownNote() {
    Window note = 0;
    WaitUntil(
        [&] {
          note = support::ClientNamed(clock_->view(), kProblemTitle);
          return note != 0 && support::Viewable(clock_->view(), note);
        },
        support::kStartTimeout, std::chrono::milliseconds(20));
    return note != 0 && support::Viewable(clock_->view(), note) ? note : 0;
  }

  std::unique_ptr<support::LinuxClock> clock_;
};

TEST_F(UserFiles, AFailingSaveIsToldInANoteBesideTheFaceThatAClickPutsAway) {
  // A folder where the settings file should be: every save fails, the first at start.
  std::filesystem::create_directories(clock_->SettingsFile());
  const Window clock = StartClock();
  ASSERT_NE(clock, 0UL);
  const Window note = ShownNote();
  ASSERT_NE(note, 0UL);

  // Just below the face, at its left end.
  const ScreenPoint face = *support::PositionOnScreen(clock_->view(), clock);
  const ScreenPoint at = *support::PositionOnScreen(clock_->view(), note);
  EXPECT_EQ(at.x, face.x);
  EXPECT_GE(at.y, face.y + 39);
  EXPECT_LE(at.y, face.y + 39 + 10);
  XWindowAttributes size{};
  XGetWindowAttributes(clock_->view(), note, &size);
  EXPECT_GT(size.width, 100);
  // On the screen, once drawn: mostly the note's own colour (the rest is its text
  // and border).
  const auto drawn = [&] {
    const support::Image screen = clock_->Capture();
    long own = 0;
    for (int y = at.y; y < at.y + size.height; ++y) {
      for (int x = at.x; x < at.x + size.width; ++x) {
        own += screen.Contains(x, y) && screen.At(x, y) == kNoteBackground ? 1 : 0;
      }
    }
    return own > static_cast<long>(size.width) * size.height / 2;
  };
  EXPECT_TRUE(WaitUntil(drawn, std::chrono::seconds(5), std::chrono::milliseconds(50)));
  // Never the focus: the note does not take it.
  EXPECT_NE(support::FocusedWindow(clock_->view()), note);

  // The same words on the standard error, once, though the start saved more than once.
  const std::string told = "Tavorin could not save its settings in " +
                           clock_->SettingsFile().string() +
                           ": a folder stands in the file's place. Changes last only until the "
                           "clock ends.\n";
  const std::filesystem::path log = clock_->evidence() / "tavorin.log";
  EXPECT_TRUE(WaitUntil([&] { return ReadText(log).find(told) != std::string::npos; },
                        std::chrono::seconds(5)));
  EXPECT_EQ(ReadText(log).find(told), ReadText(log).rfind(told));

  clock_->x().Click({at.x + size.width / 2, at.y + size.height / 2}, 1);
  EXPECT_TRUE(
      WaitUntil([&] { return !support::Viewable(clock_->view(), note); }, std::chrono::seconds(5)));
  EXPECT_TRUE(support::Viewable(clock_->view(), clock));
}

// A runtime folder others may write in holds no claim of the one clock: the clock runs,
// and says so in the same note and words as any problem, once.
TEST_F(UserFiles, AClaimOfTheOneClockThatCannotBeKeptIsToldInTheNote) {
  WriteText(clock_->SettingsFile(), "[Settings]\nShowAbout=0\n");
  const support::TempDir runtime("tavorin-open-runtime");
  std::filesystem::permissions(runtime.path(), std::filesystem::perms::all);
  ASSERT_NE(StartClock({{"XDG_RUNTIME_DIR", runtime.path().string()}}), 0UL);
  EXPECT_NE(ShownNote(), 0UL);
  const std::string told =
      "Tavorin cannot make sure only one clock runs on this display: others "
      "may write in " +
      runtime.path().string() + ". A second start will open a second clock.\n";
  const std::filesystem::path log = clock_->evidence() / "tavorin.log";
  EXPECT_TRUE(WaitUntil([&] { return ReadText(log).find(told) != std::string::npos; },
                        std::chrono::seconds(5)))
      << ReadText(log);
  EXPECT_EQ(ReadText(log).find(told), ReadText(log).rfind(told));
  EXPECT_FALSE(clock_->ClockEnds(std::chrono::milliseconds(0)));
}

TEST_F(UserFiles, AClickThatChangesASettingKeepsEveryLineTheUserWrote) {
  WriteText(clock_->SettingsFile(),
            "# my own note\n[Window]\nWidth=3\n\n[Settings]\nShowAbout=0\nAmerEuro=True\n"
            "; changed by hand\n");
  const Window clock = StartClock();
  ASSERT_NE(clock, 0UL);
  const ScreenPoint face = *support::PositionOnScreen(clock_->view(), clock);
  // The first slash swaps day and month.
  clock_->x().Click({face.x + 184, face.y + 19}, 1);
  const std::string expected =
      "# my own note\n[Window]\nWidth=3\n\n[Settings]\nShowAbout=0\nAmerEuro=False\nLeft=0\n"
      "Top=0\nTopMost=True\nStartup=False\n; changed by hand\n";
  EXPECT_TRUE(WaitUntil([&] { return ReadText(clock_->SettingsFile()) == expected; },
                        std::chrono::seconds(5)))
      << ReadText(clock_->SettingsFile());
  EXPECT_EQ(support::ClientNamed(clock_->view(), kProblemTitle), 0UL);
}

// "unix:N" names the same local display as ":N": a start there finds the running
// clock, shows it and ends, instead of opening a second clock on one settings file.
TEST_F(UserFiles, AStartOnAnotherSpellingOfTheDisplayFindsTheRunningClock) {
  WriteText(clock_->SettingsFile(), "[Settings]\nShowAbout=0\n");
  ASSERT_NE(StartClock(), 0UL);
  const std::filesystem::path configHome = clock_->SettingsFile().parent_path().parent_path();
  const std::filesystem::path home = configHome.parent_path();
  support::Command another;
  another.argv = {TAVORIN_LINUX_EXE};
  another.environment = {{"DISPLAY", std::string("unix") + DisplayString(clock_->view()) + ".0"},
                         {"HOME", home.string()},
                         {"XDG_CONFIG_HOME", configHome.string()},
                         {"XDG_RUNTIME_DIR", home.string()}};
  another.output = clock_->evidence() / "another-spelling.log";
  support::ChildProcess second(another);
  EXPECT_EQ(second.WaitForExit(support::kStartTimeout), 0);
  EXPECT_FALSE(clock_->ClockEnds(std::chrono::milliseconds(0)));
}

struct NoX11Case {
  const char* name;
  std::map<std::string, std::string> environment;
  std::string says;
};

class NoX11 : public ::testing::TestWithParam<NoX11Case> {};

// No abort and no advice to reinstall: exit status 1 and what the clock needs.
TEST_P(NoX11, TheProgramSaysItNeedsX11AndEnds) {
  const support::TempDir scratch("tavorin-no-x11");
  support::Command command;
  // Unset, as `env -u` does: the test's own DISPLAY must not leak in.
  command.argv = {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", TAVORIN_LINUX_EXE};
  command.environment = {{"XDG_CONFIG_HOME", (scratch.path() / "config").string()},
                         {"XDG_RUNTIME_DIR", scratch.path().string()},
                         {"QT_QPA_PLATFORM", ""}};
  for (const auto& [name, value] : GetParam().environment) {
    std::string assignment = name;
    assignment += '=';
    assignment += value;
    command.argv.insert(command.argv.end() - 1, assignment);
  }
  const support::CommandResult result =
      support::RunCommand(command, std::chrono::seconds(20), scratch.path() / "output");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_NE(result.output.find(GetParam().says), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("Reinstalling"), std::string::npos) << result.output;
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "config"));
}

INSTANTIATE_TEST_SUITE_P(
    Sessions, NoX11,
    ::testing::Values(
        NoX11Case{"WaylandWithoutXWayland",
                  {{"WAYLAND_DISPLAY", "wayland-0"}},
                  "Tavorin needs X11 (XWayland) to place itself and stay above other windows "
                  "where the compositor offers no layer shell, and this Wayland session offers "
                  "none: DISPLAY is not set. Turn XWayland on"},
        NoX11Case{"NoDisplayAtAll", {}, "Tavorin needs an X11 display, and none is set"},
        NoX11Case{"ADisplayNobodyServes",
                  {{"DISPLAY", ":239"}},
                  "Tavorin cannot reach the X11 display DISPLAY=:239."}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavorin::qt_linux::testing
