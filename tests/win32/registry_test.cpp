#include <gtest/gtest.h>

#include "platform/win32/raii.h"
#include "platform/win32/registry.h"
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

class RegistrySettings : public Win32Fixture {};

TEST_F(RegistrySettings, StoreAnswersDefaultsAndKeepsWhatWasSaved) {
  EXPECT_EQ(platform.GetSetting("Tavorin", "Settings", "Left", "0"), "0");
  platform.SaveSetting("Tavorin", "Settings", "Left", "-1234.5");
  EXPECT_EQ(platform.GetSetting("Tavorin", "Settings", "Left", "0"), "-1234.5");
  EXPECT_EQ(Stored(L"Left"), L"-1234.5");
  // A value of another type is no setting text: the default answers.
  const DWORD number = 7;
  RegSetKeyValueW(HKEY_CURRENT_USER, L"Software\\Tavorin\\Settings", L"Top", REG_DWORD, &number,
                  sizeof(number));
  EXPECT_EQ(platform.GetSetting("Tavorin", "Settings", "Top", "0"), "0");
}

TEST_F(RegistrySettings, RunValueFallsBackToTheUserWhenTheMachineKeyRefuses) {
  constexpr wchar_t kRun[] = L"SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN";
  RegDeleteKeyValueW(HKEY_CURRENT_USER, kRun, L"Tavorin");
  RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kRun, L"Tavorin");
  MakeReadOnly(HKEY_LOCAL_MACHINE, kRun);
  main.Load();
  std::wstring value;
  EXPECT_FALSE(ReadRegistryString(HKEY_LOCAL_MACHINE, kRun, L"Tavorin", value));
  ASSERT_TRUE(ReadRegistryString(HKEY_CURRENT_USER, kRun, L"Tavorin", value));
  EXPECT_EQ(value, L"<NonRun>");
}

TEST_F(RegistrySettings, ExecutablePathIsTheRunningProgram) {
  wchar_t path[4096] = {};
  GetModuleFileNameW(nullptr, path, 4096);
  EXPECT_EQ(Widen(platform.ExecutablePath()), path);
  EXPECT_TRUE(platform.ExecutablePath().ends_with(".exe"));
}

}  // namespace
}  // namespace tavorin::win32
