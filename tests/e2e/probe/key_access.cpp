/*
 * Locks or unlocks a registry key by replacing its DACL with a single entry for Everyone. A word
 * such as "read" becomes a KeyAccess, that becomes a mask of rights, and the mask travels through
 * the entry and the ACL into the descriptor set on the key.
 */
#include "key_access.h"

#include <aclapi.h>

#include <optional>

namespace probe {

namespace {

struct KeyCloser {
  HKEY key = nullptr;
  KeyCloser() = default;
  KeyCloser(const KeyCloser&) = delete;
  KeyCloser& operator=(const KeyCloser&) = delete;
  ~KeyCloser() {
    if (key != nullptr) RegCloseKey(key);
  }
};

DWORD Rights(KeyAccess access) {
  // WRITE_DAC and READ_CONTROL stay, so that a test can lift its own lock again.
  constexpr DWORD kAdjustable = WRITE_DAC | READ_CONTROL;
  switch (access) {
    case KeyAccess::kReadOnly:
      return KEY_READ | kAdjustable;
    case KeyAccess::kWriteOnly:
      return KEY_SET_VALUE | KEY_CREATE_SUB_KEY | kAdjustable;
    case KeyAccess::kFull:
      break;
  }
  // KEY_ALL_ACCESS already contains WRITE_DAC and READ_CONTROL, so nothing is added to it.
  return KEY_ALL_ACCESS;
}

}  // namespace

// The match is exact and case-sensitive: "Read" gives nothing.
std::optional<KeyAccess> AccessNamed(const std::wstring& name) {
  if (name == L"read") return KeyAccess::kReadOnly;
  if (name == L"write") return KeyAccess::kWriteOnly;
  if (name == L"full") return KeyAccess::kFull;
  return std::nullopt;
}

bool SetKeyAccess(HKEY root, const std::wstring& path, KeyAccess access) {
  KeyCloser key;
  // A key already locked still lets its DACL be changed.
  if (RegCreateKeyExW(root, path.c_str(), 0, nullptr, 0, WRITE_DAC, nullptr, &key.key, nullptr) !=
      ERROR_SUCCESS) {
    return false;
  }
  SID_IDENTIFIER_AUTHORITY world = SECURITY_WORLD_SID_AUTHORITY;
  PSID everyone = nullptr;
  if (!AllocateAndInitializeSid(&world, 1, SECURITY_WORLD_RID, 0, 0, 0, 0, 0, 0, 0, &everyone)) {
    return false;
  }
  EXPLICIT_ACCESSW entry{};
  entry.grfAccessPermissions = Rights(access);
  entry.grfAccessMode = SET_ACCESS;
  entry.Trustee.TrusteeForm = TRUSTEE_IS_SID;
  entry.Trustee.ptstrName = static_cast<LPWSTR>(everyone);
  PACL acl = nullptr;
  bool set = false;
  // With no old ACL passed in, the new one holds this entry alone, and whatever the key granted
  // before is dropped.
  if (SetEntriesInAclW(1, &entry, nullptr, &acl) == ERROR_SUCCESS) {
    // The descriptor only points to the ACL, so the ACL may be freed only after RegSetKeySecurity
    // has read it.
    SECURITY_DESCRIPTOR descriptor{};
    set = InitializeSecurityDescriptor(&descriptor, SECURITY_DESCRIPTOR_REVISION) &&
          SetSecurityDescriptorDacl(&descriptor, TRUE, acl, FALSE) &&
          RegSetKeySecurity(key.key, DACL_SECURITY_INFORMATION, &descriptor) == ERROR_SUCCESS;
    LocalFree(acl);
  }
  FreeSid(everyone);
  return set;
}

}  // namespace probe
