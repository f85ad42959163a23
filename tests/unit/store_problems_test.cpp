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
  platform.saveProblem = kReadOnly;
  ::testing::internal::CaptureStderr();
  clock.OnClockLoad();  // the start saves too
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), kSettingsMessage + "\n");
  EXPECT_EQ(platform.problemsShown, std::vector<std::string>{kSettingsMessage});

  Click(kTopMostCell);  // fails again: nothing new to tell
  Click(kSwapCell);
  EXPECT_EQ(platform.problemsShown.size(), 1U);

  platform.saveProblem = {};
  Click(kTopMostCell);  // went through
  EXPECT_EQ(platform.problemsShown.size(), 1U);

  platform.saveProblem = kReadOnly;
  ::testing::internal::CaptureStderr();
  Click(kSwapCell);  // fails after a success: news again
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), kSettingsMessage + "\n");
  EXPECT_EQ(platform.problemsShown, (std::vector<std::string>{kSettingsMessage, kSettingsMessage}));
}

TEST_F(StoreProblems, StartAtLogonThatCouldNotBeSetIsToldAndItsTipClaimsNothing) {
  Store("Startup", "True");
  platform.logonAnswer = LogonStart::Off;
  platform.logonProblem = kNoLauncher;
  platform.saveProblem = kReadOnly;  // told on its own, beside the other
  clock.OnClockLoad();               // only reads: nothing starts at logon, so the flag is off
  EXPECT_TRUE(platform.LogOf("SetStartAtLogon").empty());
  EXPECT_EQ(main.State().Startup, kFalse);
  EXPECT_EQ(platform.problemsShown, std::vector<std::string>{kSettingsMessage});

  Click(kRunAtLogonCell);  // asks for "on", which fails
  EXPECT_EQ(platform.problemsShown, (std::vector<std::string>{kSettingsMessage, kLogonMessage}));
  EXPECT_EQ(platform.cellTooltip[kRunAtLogonCell],
            "Run When Windows Starts Up (Not Possible: the program's path has a % sign in it, "
            "which desktop launchers cannot start)");
  EXPECT_EQ(main.State().Startup, kFalse);  // the next press tries again
  Click(kRunAtLogonCell);                   // asks for "on" again, fails again
  EXPECT_EQ(platform.problemsShown.size(), 2U);
  EXPECT_TRUE(platform.startAtLogon);

  platform.saveProblem = {};
  platform.logonProblem = {};
  platform.logonAnswer.reset();
  Click(kRunAtLogonCell);  // on, then off: both went through
  Click(kRunAtLogonCell);
  EXPECT_EQ(platform.cellTooltip[kRunAtLogonCell], "Run When Windows Starts Up");
  EXPECT_EQ(platform.problemsShown.size(), 2U);

  platform.logonAnswer = LogonStart::Off;
  platform.logonProblem = kNoLauncher;
  Click(kRunAtLogonCell);
  EXPECT_EQ(platform.problemsShown.back(), kLogonMessage);
  EXPECT_EQ(platform.problemsShown.size(), 3U);
}

}  // namespace
}  // namespace tavorin
