#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/install_location.h"
#include "platform/win32/raii.h"
#include "platform/win32/registry.h"
#include "platform/win32/run_at_logon.h"
#include "platform/win32/run_command.h"
#include "platform/win32/text.h"
#include "tests/e2e/probe/key_access.h"
#include "tests/win32/win32_fixture.h"

namespace tavorin::win32 {
namespace {

constexpr wchar_t kScratch[] = L"Software\\TavorinTest";

// Locks a key so that no one may set values in it while the wineserver lives.
void MakeReadOnly(HKEY root, const wchar_t* path) {
  ASSERT_TRUE(probe::SetKeyAccess(root, path, probe::KeyAccess::kReadOnly));
}

TEST(RegistryWriter, RoundTripsPathsWithSpacesAndCharactersOutsideAnyCodePage) {
  RegDeleteTreeW(HKEY_CURRENT_USER, kScratch);
  const std::wstring data =
      L"\"C:\\Program Files\\T\u00e4vorin \u65f6\u949f \U0001F552\\tavorin.exe\"";
  ASSERT_TRUE(
      WriteRegistryString(HKEY_CURRENT_USER, std::wstring(kScratch) + L"\\Run", L"Tavorin", data));
  std::wstring back;
  ASSERT_TRUE(
      ReadRegistryString(HKEY_CURRENT_USER, std::wstring(kScratch) + L"\\Run", L"Tavorin", back));
  EXPECT_EQ(back, data);

  // Stored as REG_SZ whose size counts the terminating zero.
  DWORD type = 0;
  DWORD bytes = 0;
  ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, (std::wstring(kScratch) + L"\\Run").c_str(), L"Tavorin",
                         RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr, &bytes),
            ERROR_SUCCESS);
  EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
  EXPECT_EQ(bytes, (data.size() + 1) * sizeof(wchar_t));
  // UTF-8 in the core, UTF-16 here: nothing is lost either way.
  EXPECT_EQ(Widen(Narrow(data)), data);
}

TEST(RegistryWriter, ReportsARefusedWrite) {
  RegDeleteTreeW(HKEY_CURRENT_USER, kScratch);
  const std::wstring locked = std::wstring(kScratch) + L"\\Locked";
  MakeReadOnly(HKEY_CURRENT_USER, locked.c_str());
  EXPECT_FALSE(WriteRegistryString(HKEY_CURRENT_USER, locked, L"Tavorin", L"<NonRun>"));
  std::wstring back;
  EXPECT_FALSE(ReadRegistryString(HKEY_CURRENT_USER, locked, L"Tavorin", back));
}

std::wstring RunValue(HKEY root) {
  std::wstring value;
  return ReadRegistryString(root, kRunKeyPath, kRunValueName, value) ? value : L"<missing>";
}

void ClearRunValues() {
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName);
  RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kRunKeyPath, kRunValueName);
}

void SetRunValue(HKEY root, const std::wstring& data) {
  ASSERT_TRUE(WriteRegistryString(root, kRunKeyPath, kRunValueName, data));
}

// Task Manager's switch for our value: its first byte says on (2, 6) or off (3, 7).
void SetApproved(HKEY root, BYTE state) {
  const BYTE value[12]{state};
  ASSERT_EQ(RegSetKeyValueW(root, kStartupApprovedKeyPath, kRunValueName, REG_BINARY, value,
                            sizeof(value)),
            ERROR_SUCCESS);
}

const std::wstring kFolder = L"C:\\Program Files\\T\u00e4vorin";
const std::wstring kProgram = kFolder + L"\\tavorin.exe";
const std::wstring kCommand = L"\"" + kProgram + L"\"";
constexpr wchar_t kMissing[] = L"<missing>";

// The program file the Run values name, so that paths resolve as they would.
void MakeProgramFile() {
  CreateDirectoryW(kFolder.c_str(), nullptr);
  const HANDLE file =
      CreateFileW(kProgram.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
}

std::wstring ShortPath(const std::wstring& path) {
  wchar_t shortPath[MAX_PATH]{};
  const DWORD length = GetShortPathNameW(path.c_str(), shortPath, MAX_PATH);
  return length > 0 && length < MAX_PATH ? shortPath : path;
}

// A Run value is this program's however an administrator or a script spelled it.
TEST(RegistryRunCommand, NamesTheSameFileWhateverTheSpelling) {
  ASSERT_NO_FATAL_FAILURE(MakeProgramFile());
  const std::wstring shortName = ShortPath(kProgram);
  ASSERT_NE(shortName, kProgram) << "no short name to try";
  struct Case {
    std::wstring command;
    bool ours;
  };
  for (const Case& c : std::vector<Case>{
           {kCommand, true},
           {kProgram, true},
           {L"  " + kProgram + L"  ", true},
           {L"\"c:\\PROGRAM FILES\\T\u00e4vorin\\TAVORIN.EXE\"", true},
           {L"C:\\program files\\t\u00e4vorin\\tavorin.exe", true},
           {L"%ProgramFiles%\\T\u00e4vorin\\tavorin.exe", true},
           {L"\"" + shortName + L"\"", true},
           {kCommand + L" /background", true},
           {kFolder + L"\\tavorin", true},  // the logon adds ".exe"
           {L"<NonRun>", false},
           {L"", false},
           {L"\"\"", false},
           {kProgram + L".old", false},
           {L"\"C:\\Program Files\\Other\\tavorin.exe\"", false},
           {L"\"C:\\Program Files\\T\u00e4vorin\"", false},
       }) {
    SCOPED_TRACE(Narrow(c.command));
    EXPECT_EQ(CommandStarts(c.command, kProgram), c.ours);
  }
}

TEST(RegistryInstallLocation, FinalPathResolvesShortNamesAndLetterCase) {
  ASSERT_NO_FATAL_FAILURE(MakeProgramFile());
  EXPECT_EQ(FinalPath(ShortPath(kProgram)).value_or(L"<none>"), kProgram);
  EXPECT_EQ(FinalPath(L"c:\\program files\\t\u00e4vorin\\TAVORIN.EXE").value_or(L"<none>"),
            kProgram);
  EXPECT_FALSE(FinalPath(kFolder + L"\\missing.exe").has_value());
}

// Under Program Files the user's old value goes when the choice moves to the machine;
// when it cannot go, the next logon still starts the clock, and the clock says so.
TEST(RegistryRunAtLogon, AUserValueThatCannotBeDeletedIsReported) {
  ASSERT_NO_FATAL_FAILURE(MakeProgramFile());
  ClearRunValues();
  SetRunValue(HKEY_CURRENT_USER, kCommand);
  MakeReadOnly(HKEY_CURRENT_USER, kRunKeyPath);
  const LogonProgram installed{kProgram, true};
  EXPECT_EQ(WriteRunAtLogon(false, installed), LogonStart::On);
  EXPECT_EQ(RunValue(HKEY_LOCAL_MACHINE), L"<NonRun>");
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), kCommand);
  // A refused write of the user's own value: nothing starts, and that is what is told.
  ASSERT_TRUE(probe::SetKeyAccess(HKEY_CURRENT_USER, kRunKeyPath, probe::KeyAccess::kFull));
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName);
  MakeReadOnly(HKEY_CURRENT_USER, kRunKeyPath);
  EXPECT_EQ(WriteRunAtLogon(true, LogonProgram{kProgram, false}), LogonStart::Off);
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), kMissing);
  ASSERT_TRUE(probe::SetKeyAccess(HKEY_CURRENT_USER, kRunKeyPath, probe::KeyAccess::kFull));
}

// Every case leaves exactly one value that can start the clock, or none, and reports
// what the next logon does. Ordered: the cases after `lock` run with the machine's Run
// key locked, for good.
TEST(RegistryRunAtLogon, OneLiveValueWhereverTheChoiceMayGo) {
  ASSERT_NO_FATAL_FAILURE(MakeProgramFile());
  struct Case {
    const char* name;
    bool lock;         // the machine's Run key refuses writes from here on
    bool machineWide;  // the program stands where only administrators write
    bool read;         // a start reads; only a press writes
    const wchar_t* earlierMachine;
    const wchar_t* earlierUser;
    bool on;
    const wchar_t* machine;
    const wchar_t* user;
    LogonStart start;
  };
  const wchar_t* cmd = kCommand.c_str();
  const bool press = false;
  const bool start = true;  // a start: read only
  const wchar_t* unquoted = L"c:\\PROGRAM FILES\\T\u00e4vorin\\TAVORIN.EXE";
  const std::wstring shortName = ShortPath(kProgram);
  const std::vector<Case> cases{
      {"installed, on: the machine's value, the user's goes", false, true, press, kMissing, cmd,
       true, cmd, kMissing, LogonStart::On},
      {"installed, off: the marker", false, true, press, cmd, cmd, false, L"<NonRun>", kMissing,
       LogonStart::Off},
      {"installed, a start leaves the machine's marker", false, true, start, L"<NonRun>", kMissing,
       true, L"<NonRun>", kMissing, LogonStart::Off},
      {"installed, a start leaves the machine's command and the user's value", false, true, start,
       cmd, cmd, false, cmd, cmd, LogonStart::On},
      {"portable, a start keeps the value the user made, unquoted in other letters", false, false,
       start, kMissing, unquoted, false, kMissing, unquoted, LogonStart::On},
      {"installed, a start never creates the machine's value", false, true, start, kMissing,
       kMissing, false, kMissing, kMissing, LogonStart::Off},
      {"installed, the administrator's unquoted value in other letters", false, true, start,
       unquoted, kMissing, true, unquoted, kMissing, LogonStart::On},
      {"portable, on: the user's value, the machine's untouched", false, false, press, L"<NonRun>",
       kMissing, true, L"<NonRun>", cmd, LogonStart::On},
      {"portable, off: nothing under the user", false, false, press, L"<NonRun>", cmd, false,
       L"<NonRun>", kMissing, LogonStart::Off},
      {"portable, on, the machine already starts it: no second value", false, false, press, cmd,
       kMissing, true, cmd, kMissing, LogonStart::On},
      {"portable, off, the machine still starts it: told so", false, false, press, cmd, cmd, false,
       cmd, kMissing, LogonStart::On},
      {"portable, off, the machine starts it by a short name: told so", false, false, press,
       shortName.c_str(), cmd, false, shortName.c_str(), kMissing, LogonStart::On},
      {"installed, refused, on: the user's value", true, true, press, L"<NonRun>", kMissing, true,
       L"<NonRun>", cmd, LogonStart::On},
      {"installed, refused, off: no marker under the user", true, true, press, L"<NonRun>", cmd,
       false, L"<NonRun>", kMissing, LogonStart::Off},
  };
  bool locked = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (!locked) {
      ClearRunValues();
      if (std::wstring_view(c.earlierMachine) != kMissing)
        SetRunValue(HKEY_LOCAL_MACHINE, c.earlierMachine);
    }
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName);
    if (std::wstring_view(c.earlierUser) != kMissing) SetRunValue(HKEY_CURRENT_USER, c.earlierUser);
    if (c.lock && !locked) {
      MakeReadOnly(HKEY_LOCAL_MACHINE, kRunKeyPath);
      locked = true;
    }
    const LogonProgram program{kProgram, c.machineWide};
    EXPECT_EQ(c.read ? ReadRunAtLogon(program) : WriteRunAtLogon(c.on, program), c.start);
    EXPECT_EQ(RunValue(HKEY_LOCAL_MACHINE), c.machine);
    EXPECT_EQ(RunValue(HKEY_CURRENT_USER), c.user);
  }
}

TEST(RegistryRunAtLogon, TaskManagersSwitchIsReadNeverChanged) {
  ASSERT_NO_FATAL_FAILURE(MakeProgramFile());
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kStartupApprovedKeyPath, kRunValueName);
  struct Case {
    BYTE state;
    LogonStart start;
  };
  const LogonProgram portable{kProgram, false};
  for (const Case& c : {Case{2, LogonStart::On}, Case{3, LogonStart::BlockedByUser},
                        Case{6, LogonStart::On}, Case{7, LogonStart::BlockedByUser}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    SetApproved(HKEY_CURRENT_USER, c.state);
    EXPECT_EQ(WriteRunAtLogon(true, portable), c.start);
    EXPECT_EQ(RunValue(HKEY_CURRENT_USER), kCommand);
    EXPECT_EQ(WriteRunAtLogon(false, portable), LogonStart::Off);
    BYTE value[12]{};
    DWORD size = sizeof(value);
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, kStartupApprovedKeyPath, kRunValueName,
                           RRF_RT_REG_BINARY, nullptr, value, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(value[0], c.state) << "the user's own switch was changed";
  }
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kStartupApprovedKeyPath, kRunValueName);
}

// Only administrators may change Program Files; a folder that merely starts with its
// name is anyone's.
TEST(RegistryInstallLocation, ProgramFilesCountsByWholeFoldersNotByTheStartOfAName) {
  struct Case {
    const wchar_t* folder;
    const wchar_t* program;
    bool inside;
  };
  for (const Case& c :
       {Case{L"C:\\Program Files\\TavorinTest", L"C:\\Program Files\\TavorinTest\\tavorin.exe",
             true},
        Case{L"C:\\Program Files\\TavorinTest", L"c:\\PROGRAM FILES\\tavorintest\\TAVORIN.EXE",
             true},
        Case{L"C:\\Program Files Extra", L"C:\\Program Files Extra\\tavorin.exe", false},
        Case{L"C:\\Program FilesX", L"C:\\Program FilesX\\tavorin.exe", false},
        Case{L"C:\\TavorinPortable", L"C:\\TavorinPortable\\tavorin.exe", false}}) {
    SCOPED_TRACE(Narrow(c.program));
    CreateDirectoryW(c.folder, nullptr);
    const HANDLE file =
        CreateFileW(c.program, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
    EXPECT_EQ(InProgramFiles(c.program), c.inside);
  }
  EXPECT_FALSE(InProgramFiles(L"C:\\Program Files\\NoSuchFolder\\tavorin.exe"))
      << "a path that does not exist stands nowhere";
}

class RegistrySettings : public Win32Fixture {};

TEST_F(RegistrySettings, StoreAnswersNothingForAMissingValueAndKeepsWhatWasSaved) {
  RegDeleteKeyValueW(HKEY_CURRENT_USER, L"Software\\Tavorin\\Settings", L"Left");
  EXPECT_EQ(platform.ReadSetting("Left"), std::nullopt);
  platform.WriteSetting("Left", "-1234.5");
  EXPECT_EQ(platform.ReadSetting("Left"), "-1234.5");
  EXPECT_EQ(Stored(L"Left"), L"-1234.5");
  // A value of another type is no setting text: it reads as missing.
  const DWORD number = 7;
  RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Tavorin\\Settings", L"Top", REG_DWORD, &number,
                  sizeof(number));
  EXPECT_EQ(platform.ReadSetting("Top"), std::nullopt);
  // It was read, and is no setting: the next save repairs it, unlike a value that could
  // not be read at all.
  platform.WriteSetting("Top", "0");
  EXPECT_EQ(Stored(L"Top"), L"0");
}

// A key that takes writes but refuses reads (a hostile or broken permission): the
// defaults stand in while the clock runs, and every stored value outlives the run.
TEST_F(RegistrySettings, ValuesThatCannotBeReadAreNeverWrittenOver) {
  const std::vector<std::pair<const wchar_t*, const wchar_t*>> stored{
      {L"Left", L"1500"},     {L"Top", L"-750"},      {L"AmerEuro", L"False"},
      {L"TopMost", L"False"}, {L"Startup", L"False"}, {L"ShowAbout", L"0"}};
  for (const auto& [name, data] : stored) {
    ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, kSettingsKeyPath, name, data));
  }
  ASSERT_TRUE(
      probe::SetKeyAccess(HKEY_CURRENT_USER, kSettingsKeyPath, probe::KeyAccess::kWriteOnly));
  std::wstring unread;
  ASSERT_EQ(ReadRegistryText(HKEY_CURRENT_USER, kSettingsKeyPath, L"Left", unread),
            RegistryRead::kFailed);
  ASSERT_TRUE(WriteRegistryString(HKEY_CURRENT_USER, kSettingsKeyPath, L"Probe", L"x"))
      << "the lock must let writes through, or nothing is shown";

  clock.OnClockLoad();  // reads the defaults, and saves at its end
  const PixelRect slash = main.Face().CellBounds(kSwapCell);
  const PointerPlace onSlash{{slash.left, slash.top}, {}};
  clock.OnPointerPress(PointerButton::Left, onSlash);
  clock.OnPointerRelease(PointerButton::Left, onSlash);
  EXPECT_EQ(main.State().AmerEuro, kFalse) << "the default (month first) was swapped";

  ASSERT_TRUE(probe::SetKeyAccess(HKEY_CURRENT_USER, kSettingsKeyPath, probe::KeyAccess::kFull));
  for (const auto& [name, data] : stored) {
    EXPECT_EQ(Stored(name), data) << Narrow(name);
  }
}

TEST_F(RegistrySettings, AStandardUsersChoiceLivesUnderTheUserAndOffLeavesNothing) {
  ClearRunValues();
  clock.OnClockLoad();
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), kMissing) << "off writes no marker for the user";

  const PixelRect colon = main.Face().CellBounds(kRunAtLogonCell);
  clock.OnPointerPress(PointerButton::Right, PointerPlace{{colon.left, colon.top}, {}});
  const std::wstring command = L"\"" + Widen(platform.ExecutablePath()) + L"\"";
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), command);
  EXPECT_EQ(Stored(L"Startup"), L"True");

  // When the user's value cannot be taken away, the clock does not claim it is off.
  MakeReadOnly(HKEY_CURRENT_USER, kRunKeyPath);
  EXPECT_EQ(platform.SetStartAtLogon(false, platform.ExecutablePath()), LogonStart::On);
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), command);
}

}  // namespace
}  // namespace tavorin::win32
