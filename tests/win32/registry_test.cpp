#include <gtest/gtest.h>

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

// Before RegistrySettings, whose last test locks the machine's Run key for good.
TEST(RegistryRunAtLogon, MachineKeyTakesTheQuotedPathOrTheMarker) {
  ClearRunValues();
  const std::wstring program = L"C:\\Program Files\\T\u00e4vorin\\tavorin.exe";
  EXPECT_EQ(WriteRunAtLogon(true, program), LogonStart::On);
  EXPECT_EQ(RunValue(HKEY_LOCAL_MACHINE), L"\"" + program + L"\"");
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), L"<missing>");
  EXPECT_EQ(WriteRunAtLogon(false, program), LogonStart::Off);
  EXPECT_EQ(RunValue(HKEY_LOCAL_MACHINE), L"<NonRun>");
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), L"<missing>");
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

TEST_F(RegistrySettings, RunValueFallsBackToTheUserWhenTheMachineKeyRefuses) {
  ClearRunValues();
  MakeReadOnly(HKEY_LOCAL_MACHINE, kRunKeyPath);
  clock.OnClockLoad();
  EXPECT_EQ(RunValue(HKEY_LOCAL_MACHINE), L"<missing>");
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), L"<NonRun>");

  clock.OnPointerPress(kRunAtLogonCell, PointerButtons{.right = true}, PixelPoint{});
  const std::wstring command = L"\"" + Widen(platform.ExecutablePath()) + L"\"";
  EXPECT_EQ(RunValue(HKEY_LOCAL_MACHINE), L"<missing>");
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), command);
  EXPECT_EQ(Stored(L"Startup"), L"True");

  // When neither key takes the value, what an earlier run left there still starts.
  MakeReadOnly(HKEY_CURRENT_USER, kRunKeyPath);
  EXPECT_EQ(platform.SetStartAtLogon(false, platform.ExecutablePath()), LogonStart::On);
  EXPECT_EQ(RunValue(HKEY_CURRENT_USER), command);
}

}  // namespace
}  // namespace tavorin::win32
