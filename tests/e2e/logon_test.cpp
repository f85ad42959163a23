// Start at logon as the desktop carries it out: the Run values the clock leaves for
// where it stands and what the user pressed (a start only reads them: a value the user
// made stays, and counts), the first colon's tooltip, and a simulated logon (wineboot runs both Run
// keys) that starts exactly the real clock, or none.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "core/face_layout.h"
#include "harness/clock_test.h"

namespace tavorin::e2e {
namespace {

constexpr const char* kInstalledExe = "C:\\Program Files\\Tavorin\\tavorin.exe";
// What an administrator may type by hand: no quotes, other letters.
constexpr const char* kAdministratorsValue = "c:\\program files\\TAVORIN\\Tavorin.exe";

// How the program was started.
enum class Place {
  kPortable,   // from the build tree, on drive Z:
  kInstalled,  // C:\Program Files\Tavorin\tavorin.exe
  kLink,       // through a link in a folder every user may change, into Program Files
  kDriveZ,     // the installed file by its Z: name
};

struct LogonCase {
  const char* name;
  Place place;
  const char* startup;         // the stored choice; nullptr: the user has no settings at all
  const char* earlierMachine;  // "cmd": the quoted program; "" for no value
  const char* earlierUser;
  bool lockUserRun;  // the user's Run key refuses every change
  bool press;        // the user presses the first colon once
  const char* machine;
  const char* user;
  std::string_view tooltip;  // the first colon's, at the end
  int clocksAtLogon;
};

void PrintTo(const LogonCase& c, std::ostream* out) { *out << c.name; }

class LogonTest : public WindowsRowTest<LogonCase> {
 protected:
  [[nodiscard]] std::string OnlyWindowsShows() const override {
    return "the row reads and writes the registry's Run keys in a Wine prefix";
  }
  std::filesystem::path DriveC() { return session().wine().path() / "drive_c"; }
  std::filesystem::path LinkFolder() { return DriveC() / "users/Public/pflink"; }

  // Puts the program where the case starts it; the path to start it by.
  std::string Placed(Place place) {
    if (place == Place::kPortable) {
      return support::WindowsPathOf(session().paths().exe);
    }
    const std::filesystem::path folder = DriveC() / "Program Files/Tavorin";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(session().paths().exe, folder / "tavorin.exe",
                               std::filesystem::copy_options::overwrite_existing);
    switch (place) {
      case Place::kLink:
        // A Unix link in the prefix is what a junction is to Windows.
        std::filesystem::create_directory_symlink(folder, LinkFolder());
        return "C:\\users\\Public\\pflink\\tavorin.exe";
      case Place::kDriveZ:
        return support::WindowsPathOf(folder / "tavorin.exe");
      default:
        return kInstalledExe;
    }
  }

  // The command a Run value should hold: the program's own final path, quoted.
  std::string Expected(const char* value) {
    std::string text(value);
    if (text != "cmd") {
      return text;
    }
    if (Case().place == Place::kPortable) {
      return QuotedWindowsPathOf(session().paths().exe);
    }
    // Appended, not concatenated: GCC 12 warns falsely (-Wrestrict) on the inlined operator+.
    std::string quoted(1, '"');
    quoted.append(kInstalledExe).push_back('"');
    return quoted;
  }

  bool RunValuesAre(const char* machine, const char* user) {
    return session().registry().Value(kRunKey, kRunValue).value_or("") == Expected(machine) &&
           session().registry().Value(kUserRunKey, kRunValue).value_or("") == Expected(user);
  }

  std::string RunValues() {
    return "HKLM " + session().registry().Value(kRunKey, kRunValue).value_or("<none>") + ", HKCU " +
           session().registry().Value(kUserRunKey, kRunValue).value_or("<none>");
  }

  std::string Tooltip() { return session().probe().Tooltips(kClockClass)[kRunAtLogonCell]; }

  int ClockCount() { return session().probe().Window(kClockClass).count; }
};

TEST_P(LogonTest, RunValuesTooltipAndALogonAgree) {
  const LogonCase& c = Case();
  const std::string program = Placed(c.place);
  if (*c.earlierMachine != '\0') {
    session().registry().Set(kRunKey, kRunValue, Expected(c.earlierMachine));
  }
  if (*c.earlierUser != '\0') {
    session().registry().Set(kUserRunKey, kRunValue, Expected(c.earlierUser));
  }
  if (c.startup != nullptr) {
    session().registry().SetAll(kSettingsKey, {{"ShowAbout", "0"}, {"Startup", c.startup}});
  }
  if (c.lockUserRun) {
    ASSERT_TRUE(session().probe().SetKeyAccess(kUserRunKey, "read"))
        << session().probe().lastOutput();
  }
  support::ChildProcess clock =
      session().wine().Start({program}, session().evidence() / "clock.log");
  ASSERT_TRUE(
      WaitUntil([&] { return session().probe().Window(kClockClass).visible; }, kStartTimeout));
  // The face is filled and the logon switch applied before the first tooltip is set.
  ASSERT_TRUE(WaitUntil([&] { return !Tooltip().empty(); }, kEffectTimeout));
  if (c.press) {
    const WindowInfo window = session().probe().Window(kClockClass);
    session().x().Click(CellCentre({window.clientLeft, window.clientTop}, kRunAtLogonCell),
                        XDisplay::kLeftButton);
    ParkPointer();
  }
  EXPECT_TRUE(WaitUntil([&] { return RunValuesAre(c.machine, c.user); }, kEffectTimeout))
      << RunValues();
  EXPECT_TRUE(WaitUntil([&] { return Tooltip() == c.tooltip; }, kEffectTimeout))
      << "the first colon says \"" << Tooltip() << "\"";

  // The user signs out; whoever may change the link points it elsewhere; the user signs
  // in again and the Run keys run.
  ASSERT_TRUE(session().probe().Close(kClockClass));
  ASSERT_TRUE(clock.WaitForExit(kEffectTimeout).has_value());
  if (c.place == Place::kLink) {
    std::filesystem::remove(LinkFolder());
    std::filesystem::create_directories(LinkFolder());
  }
  const support::CommandResult logon = session().wine().Run({"wineboot"});
  ASSERT_EQ(logon.exitCode, 0) << logon.output;
  if (c.clocksAtLogon == 0) {
    std::this_thread::sleep_for(std::chrono::seconds(5));  // nothing may appear: wait a while
  } else {
    EXPECT_TRUE(WaitUntil([&] { return ClockCount() >= 1; }, kStartTimeout));
    std::this_thread::sleep_for(std::chrono::seconds(3));  // time for a second one to show
  }
  EXPECT_EQ(ClockCount(), c.clocksAtLogon);
  session().probe().Close(kClockClass);
}

constexpr bool kPress = true;
constexpr bool kLocked = true;

INSTANTIATE_TEST_SUITE_P(
    Table, LogonTest,
    EveryProgramWith(::testing::Values(
        LogonCase{"PortableStartWritesNoValue", Place::kPortable, "True", "", "", false, false, "",
                  "", kTipRunAtLogon, 0},
        LogonCase{"PortablePressOn", Place::kPortable, "False", "", "", false, kPress, "", "cmd",
                  kTipRunManually, 1},
        LogonCase{"TheUsersOwnValueIsKeptAndCountsAsOn", Place::kPortable, "False", "", "cmd",
                  false, false, "", "cmd", kTipRunManually, 1},
        LogonCase{"PortablePressOff", Place::kPortable, "True", "", "cmd", false, kPress, "", "",
                  kTipRunAtLogon, 0},
        LogonCase{"InstalledStartLeavesTheMachinesMarker", Place::kInstalled, "True", "<NonRun>",
                  "", false, false, "<NonRun>", "", kTipRunAtLogon, 0},
        LogonCase{"InstalledPressOn", Place::kInstalled, "False", "", "", false, kPress, "cmd", "",
                  kTipRunManually, 1},
        LogonCase{"InstalledUsersOwnValueCountsAsOnUntilAPress", Place::kInstalled, "False", "",
                  "cmd", false, kPress, "<NonRun>", "", kTipRunAtLogon, 0},
        LogonCase{"InstalledPressOff", Place::kInstalled, "True", "cmd", "", false, kPress,
                  "<NonRun>", "", kTipRunAtLogon, 0},
        LogonCase{"ThroughALinkPressOn", Place::kLink, "False", "", "", false, kPress, "cmd", "",
                  kTipRunManually, 1},
        LogonCase{"ByItsDriveZNamePressOn", Place::kDriveZ, "False", "", "", false, kPress, "cmd",
                  "", kTipRunManually, 1},
        LogonCase{"NoSettingsLeavesTheMachineOn", Place::kInstalled, nullptr, "cmd", "", false,
                  false, "cmd", "", kTipRunManually, 1},
        LogonCase{"AdministratorsValueOnAddsNoSecond", Place::kInstalled, "True",
                  kAdministratorsValue, "", false, false, kAdministratorsValue, "", kTipRunManually,
                  1},
        LogonCase{"AdministratorsValueOffIsToldStillOn", Place::kInstalled, "False",
                  kAdministratorsValue, "", false, false, kAdministratorsValue, "", kTipRunManually,
                  1},
        LogonCase{"UndeletableUserValueIsToldStillOn", Place::kInstalled, "True", "cmd", "cmd",
                  kLocked, kPress, "<NonRun>", "cmd", kTipRunManually, 1})),
    RowName<LogonTest::ParamType>);

}  // namespace
}  // namespace tavorin::e2e
