// Who may do what with a registry key: the locks the tests put on the clock's keys.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace probe {

enum class KeyAccess {
  kReadOnly,   // values can be read, not set
  kWriteOnly,  // values can be set, not read
  kFull,
};

// Creates the key if missing and gives everyone exactly `access` to it (plus the right to
// change that again). Wine keeps the lock only while its wineserver runs. True on success.
bool SetKeyAccess(HKEY root, const std::wstring& path, KeyAccess access);

// "read", "write" or "full".
std::optional<KeyAccess> AccessNamed(const std::wstring& name);

}  // namespace probe
