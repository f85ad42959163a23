// Start at logon as the desktop carries it out: the Run values the clock leaves for
// where it stands and what it was asked, and a simulated logon (wineboot runs both Run
// keys) that starts exactly one clock, or none.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "core/face_layout.h"
#include "harness/clock_test.h"

namespace tavorin::e2e {
namespace {

constexpr const char* kInstalledExe = "C:\\Program Files\\Tavorin\\tavorin.exe";

struct LogonCase {
  const char* name;
  bool installed;           // started from Program Files, where only administrators write
  const char* earlierUser;  // a value an earlier run left under the user's Run key, or ""
  bool on;
  const char* machine;  // "cmd": the quoted program; "" for no value
  const char* user;
  int clocksAtLogon;
};

void PrintTo(const LogonCase& c, std::ostream* out) { *out << c.name; }

class LogonTest : public ClockTest, public ::testing::WithParamInterface<LogonCase> {
 protected:
  std::string ProgramWindowsPath() {
    if (!GetParam().installed) {
      return support::WindowsPathOf(session().paths().exe);
    }
    const std::filesystem::path folder = session().wine().path() / "drive_c/Program Files/Tavorin";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(session().paths().exe, folder / "tavorin.exe",
                               std::filesystem::copy_options::overwrite_existing);
    return kInstalledExe;
  }

  std::string Expected(const char* value, const std::string& program) {
    const std::string text(value);
    return text == "cmd" ? "\"" + program + "\"" : text;
  }

  int ClockCount() { return session().probe().Window(kClockClass).count; }
};

TEST_P(LogonTest, OneLiveRunValueAndALogonStartsOneClockOrNone) {
  const LogonCase& c = GetParam();
  const std::string program = ProgramWindowsPath();
  if (*c.earlierUser != '\0') {
    session().registry().Set(kUserRunKey, kRunValue, Expected(c.earlierUser, program));
  }
  session().registry().SetAll(kSettingsKey,
                              {{"ShowAbout", "0"}, {"Startup", c.on ? "True" : "False"}});
  support::ChildProcess clock =
      session().wine().Start({program}, session().evidence() / "clock.log");
  ASSERT_TRUE(
      WaitUntil([&] { return session().probe().Window(kClockClass).visible; }, kStartTimeout));
  EXPECT_TRUE(WaitUntil(
      [&] {
        return session().registry().Value(kRunKey, kRunValue).value_or("") ==
                   Expected(c.machine, program) &&
               session().registry().Value(kUserRunKey, kRunValue).value_or("") ==
                   Expected(c.user, program);
      },
      kEffectTimeout))
      << "HKLM " << session().registry().Value(kRunKey, kRunValue).value_or("<none>") << ", HKCU "
      << session().registry().Value(kUserRunKey, kRunValue).value_or("<none>");

  // The user signs out and in again: the clock ends, the Run keys run.
  ASSERT_TRUE(session().probe().Close(kClockClass));
  ASSERT_TRUE(clock.WaitForExit(kEffectTimeout).has_value());
  session().wine().Run({"wineboot"});
  if (c.clocksAtLogon == 0) {
    std::this_thread::sleep_for(std::chrono::seconds(5));  // nothing may appear: wait a while
  } else {
    EXPECT_TRUE(WaitUntil([&] { return ClockCount() >= 1; }, kStartTimeout));
    std::this_thread::sleep_for(std::chrono::seconds(3));  // time for a second one to show
  }
  EXPECT_EQ(ClockCount(), c.clocksAtLogon);
  session().probe().Close(kClockClass);
}

INSTANTIATE_TEST_SUITE_P(
    Table, LogonTest,
    ::testing::Values(LogonCase{"PortableOn", false, "", true, "", "cmd", 1},
                      LogonCase{"PortableOff", false, "cmd", false, "", "", 0},
                      LogonCase{"InstalledOnAfterAUserValue", true, "cmd", true, "cmd", "", 1},
                      LogonCase{"InstalledOff", true, "cmd", false, "<NonRun>", "", 0}),
    [](const ::testing::TestParamInfo<LogonCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavorin::e2e
