#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/win32/install_location.h"
#include "platform/win32/raii.h"
#include "platform/win32/registry.h"
#include "platform/win32/run_at_logon.h"
#include "platform/win32/text.h"
#include "tests/win32/win32_fixture.h"

// After windows.h, which it needs.
#include <aclapi.h>

namespace tavorin::win32 {
namespace {

constexpr wchar_t kScratch[] = L"Software\\TavorinTest";

// Locks a key so that no one may set values in it while the wineserver lives.
void MakeReadOnly(HKEY root, const wchar_t* path) {
  HKEY raw = nullptr;
  ASSERT_EQ(RegCreateKeyExW(root, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &raw, nullptr),
            ERROR_SUCCESS);
  const RegistryKey key(raw);
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
  PSID everyone = nullptr;
  ASSERT_TRUE(
      AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone));
  EXPLICIT_ACCESSW access{};
  access.grfAccessPermissions = KEY_READ;
  access.grfAccessMode = SET_ACCESS;
  access.Trustee.TrusteeForm = TRUSTEE_IS_SID;
  access.Trustee.ptstrName = static_cast<LPWSTR>(everyone);
  PACL acl = nullptr;
  ASSERT_EQ(SetEntriesInAclW(1, &access, nullptr, &acl), ERROR_SUCCESS);
  SECURITY_DESCRIPTOR descriptor{};
  InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION);
  SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE);
  EXPECT_EQ(RegSetKeySecurity(key.Get(), DACL_SECURITY_INFORMATION, &descriptor), ERROR_SUCCESS);
  LocalFree(acl);
  FreeSid(everyone);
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

const std::wstring kProgram = L"C:\\Program Files\\T\u00e4vorin\\tavorin.exe";
const std::wstring kCommand = L"\"" + kProgram + L"\"";
constexpr wchar_t kMissing[] = L"<missing>";

// Every case leaves exactly one value that can start the clock, or none. Ordered: the
// cases after `lock` run with the machine's Run key locked, for good.
TEST(RegistryRunAtLogon, OneLiveValueWhereverTheChoiceMayGo) {
  struct Case {
    const char* name;
    bool lock;         // the machine's Run key refuses writes from here on
    bool machineWide;  // the program stands where only administrators write
    const wchar_t* earlierMachine;
    const wchar_t* earlierUser;
    bool on;
    const wchar_t* machine;
    const wchar_t* user;
    LogonStart start;
  };
  const wchar_t* cmd = kCommand.c_str();
  const std::vector<Case> cases{
      {"installed, on: the machine's value, the user's goes", false, true, kMissing, cmd, true, cmd,
       kMissing, LogonStart::On},
      {"installed, off: the marker", false, true, cmd, cmd, false, L"<NonRun>", kMissing,
       LogonStart::Off},
      {"portable, on: the user's value, the machine's untouched", false, false, L"<NonRun>",
       kMissing, true, L"<NonRun>", cmd, LogonStart::On},
      {"portable, off: nothing under the user", false, false, L"<NonRun>", cmd, false, L"<NonRun>",
       kMissing, LogonStart::Off},
      {"portable, on, the machine already starts it: no second value", false, false, cmd, kMissing,
       true, cmd, kMissing, LogonStart::On},
      {"portable, off, the machine still starts it: told so", false, false, cmd, cmd, false, cmd,
       kMissing, LogonStart::On},
      {"installed, refused, on: the user's value", true, true, L"<NonRun>", kMissing, true,
       L"<NonRun>", cmd, LogonStart::On},
      {"installed, refused, off: no marker under the user", true, true, L"<NonRun>", cmd, false,
       L"<NonRun>", kMissing, LogonStart::Off},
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
    EXPECT_EQ(WriteRunAtLogon(c.on, kProgram, c.machineWide), c.start);
    EXPECT_EQ(RunValue(HKEY_LOCAL_MACHINE), c.machine);
    EXPECT_EQ(RunValue(HKEY_CURRENT_USER), c.user);
  }
}

TEST(RegistryRunAtLogon, TaskManagersSwitchIsReadNeverChanged) {
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kStartupApprovedKeyPath, kRunValueName);
  struct Case {
    BYTE state;
    LogonStart start;
  };
  for (const Case& c : {Case{2, LogonStart::On}, Case{3, LogonStart::BlockedByUser},
                        Case{6, LogonStart::On}, Case{7, LogonStart::BlockedByUser}}) {
    SCOPED_TRACE(static_cast<int>(c.state));
    SetApproved(HKEY_CURRENT_USER, c.state);
    EXPECT_EQ(WriteRunAtLogon(true, kProgram, false), c.start);
    EXPECT_EQ(RunValue(HKEY_CURRENT_USER), kCommand);
    EXPECT_EQ(WriteRunAtLogon(false, kProgram, false), LogonStart::Off);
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
TEST(InstallLocation, ProgramFilesCountsByWholeFoldersNotByTheStartOfAName) {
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

TEST_F(RegistrySettings, StoreAnswersDefaultsAndKeepsWhatWasSaved) {
  EXPECT_EQ(platform.ReadSetting("Left", "0"), "0");
  platform.WriteSetting("Left", "-1234.5");
  EXPECT_EQ(platform.ReadSetting("Left", "0"), "-1234.5");
  EXPECT_EQ(Stored(L"Left"), L"-1234.5");
  // A value of another type is no setting text: the default answers.
  const DWORD number = 7;
  RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Tavorin\\Settings", L"Top", REG_DWORD, &number,
                  sizeof(number));
  EXPECT_EQ(platform.ReadSetting("Top", "0"), "0");
}

TEST_F(RegistrySettings, AStandardUsersChoiceLivesUnderTheUserAndOffLeavesNothing) {
  ClearRunValues();
  clock.OnClockLoad();
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), kMissing) << "off writes no marker for the user";

  const PixelRect colon = platform.CellBounds(kRunAtLogonCell);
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
