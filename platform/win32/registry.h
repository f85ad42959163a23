// Reading and writing registry text values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/win32/windows_headers.h"

namespace tavorin::win32 {

// The clock's settings: text values under HKEY_CURRENT_USER.
inline constexpr wchar_t kSettingsKeyPath[] = L"Software\\Tavorin\\Settings";

// Creates the key if missing and writes `data` as REG_SZ (UTF-16, size with the
// terminating zero): ERROR_SUCCESS when the value now holds the data, else why not.
LSTATUS SetRegistryString(HKEY root, std::wstring_view keyPath, std::wstring_view name,
                          std::wstring_view data);
// The same, true when the value now holds the data.
bool WriteRegistryString(HKEY root, std::wstring_view keyPath, std::wstring_view name,
                         std::wstring_view data);

// Deletes one value; true when it is gone afterwards (also when it never was there).
bool DeleteRegistryValue(HKEY root, std::wstring_view keyPath, std::wstring_view name);

// The first byte of a REG_BINARY value, or nothing when it is missing or empty.
std::optional<std::uint8_t> ReadRegistryFirstByte(HKEY root, std::wstring_view keyPath,
                                                  std::wstring_view name);

// What reading a text value found.
enum class RegistryRead {
  kRead,     // `data` holds the value
  kMissing,  // no such key or value
  kNotText,  // the value is there, but of another type
  kFailed,   // the registry would not say (access denied, out of memory, ...)
};

// A REG_SZ value (REG_EXPAND_SZ comes expanded) into `data`.
RegistryRead ReadRegistryText(HKEY root, std::wstring_view keyPath, std::wstring_view name,
                              std::wstring& data);
// The same, true only when the value was read.
bool ReadRegistryString(HKEY root, std::wstring_view keyPath, std::wstring_view name,
                        std::wstring& data);

}  // namespace tavorin::win32
