// The registry: the Run-value writer and the per-user settings store.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"
#include "platform/win32/windows_headers.h"

namespace tavorin::win32 {

HKEY RootKey(RegistryRoot root);

// Creates the key if missing and writes `data` as REG_SZ (UTF-16, size with the
// terminating zero). True when the value now holds the data.
bool WriteRegistryString(HKEY root, std::wstring_view keyPath, std::wstring_view name,
                         std::wstring_view data);

// A REG_SZ value, or nothing when the key or value is missing or of another type.
bool ReadRegistryString(HKEY root, std::wstring_view keyPath, std::wstring_view name,
                        std::wstring& data);

// Settings live under HKEY_CURRENT_USER\Software\<app>\<section>.
std::wstring SettingsKeyPath(std::string_view app, std::string_view section);

}  // namespace tavorin::win32
