// A store the clock could not write is told to the user: once a session while it
// keeps failing, again after a write to it went through; each store on its own;
// always on the standard error too. Start at logon that could not be set says
// so in its tip instead of claiming it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

const StoreProblem kReadOnly{"/home/ada/.config/tavorin/tavorin.conf", "permission denied"};
const std::string kSettingsMessage =
    "Tavorin could not save its settings in /home/ada/.config/tavorin/tavorin.conf: permission "
    "denied. Changes last only until the clock ends.";
const StoreProblem kNoLauncher{
    "/home/ada/.config/autostart/tavorin.desktop",
    "the program's path has a % sign in it, which desktop launchers cannot start"};
const std::string kLogonMessage =
    "Tavorin could not change its start at logon in /home/ada/.config/autostart/tavorin.desktop: "
    "the program's path has a % sign in it, which desktop launchers cannot start.";

using StoreProblems = ClockFixture;

TEST_F(StoreProblems, AFailingSaveIsToldOnceAndAgainOnlyAfterASaveWentThrough) {
  desktop.saveProblem = kReadOnly;
  ::testing::internal::CaptureStderr();
  Load();  // the start saves too
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), kSettingsMessage + "\n");
  EXPECT_EQ(program.notes, std::vector<std::string>{kSettingsMessage});

  Click(kTopMostCell);  // fails again: nothing new to tell
  Click(kSwapCell);
  EXPECT_EQ(program.notes.size(), 1U);

  desktop.saveProblem = {};
  Click(kTopMostCell);  // went through
  EXPECT_EQ(program.notes.size(), 1U);

  desktop.saveProblem = kReadOnly;
  ::testing::internal::CaptureStderr();
  Click(kSwapCell);  // fails after a success: news again
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), kSettingsMessage + "\n");
  EXPECT_EQ(program.notes, (std::vector<std::string>{kSettingsMessage, kSettingsMessage}));
}

TEST_F(StoreProblems, StartAtLogonThatCouldNotBeSetIsToldAndItsTipClaimsNothing) {
  Store("Startup", "True");
  desktop.logonRefusal = kNoLauncher;
  desktop.saveProblem = kReadOnly;  // told on its own, beside the other
  Load();                           // only reads: nothing starts at logon, so the flag is off
  EXPECT_FALSE(desktop.logonEntry.has_value());
  EXPECT_EQ(main.State().Startup, kFalse);
  EXPECT_EQ(program.notes, std::vector<std::string>{kSettingsMessage});

  Click(kRunAtLogonCell);  // asks for "on", which fails
  EXPECT_EQ(program.notes, (std::vector<std::string>{kSettingsMessage, kLogonMessage}));
  EXPECT_EQ(Tip(kRunAtLogonCell),
            "Run When Windows Starts Up (Not Possible: the program's path has a % sign in it, "
            "which desktop launchers cannot start)");
  EXPECT_EQ(main.State().Startup, kFalse);  // the next press tries again
  Click(kRunAtLogonCell);                   // asks for "on" again, fails again
  EXPECT_EQ(program.notes.size(), 2U);
  EXPECT_FALSE(desktop.logonEntry.has_value()) << "the desktop took no entry";

  desktop.saveProblem = {};
  desktop.logonRefusal = {};
  Click(kRunAtLogonCell);  // on, then off: both went through
  Click(kRunAtLogonCell);
  EXPECT_EQ(Tip(kRunAtLogonCell), "Run When Windows Starts Up");
  EXPECT_EQ(program.notes.size(), 2U);

  desktop.logonRefusal = kNoLauncher;
  Click(kRunAtLogonCell);
  EXPECT_EQ(program.notes.back(), kLogonMessage);
  EXPECT_EQ(program.notes.size(), 3U);
}

}  // namespace
}  // namespace tavorin
