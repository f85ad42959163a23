/*
 * Wraps the Win32 registry calls so that callers pass string views and get back a status, a bool
 * or an optional. Writing text creates the key on the way; reading text asks for the size first,
 * then fetches, and sorts the error code into a RegistryRead. The bool variants for text only
 * compare that richer result with success. Nothing is kept between calls: a key opened here is
 * closed again before the function returns.
 */
#include "platform/win32/registry.h"

#include <string>
#include <vector>

#include "platform/win32/raii.h"

namespace tavorin::win32 {

LSTATUS SetRegistryString(HKEY root, std::wstring_view keyPath, std::wstring_view name,
                          std::wstring_view data) {
  // A view need not end in a zero, which the API expects, so each one is copied into a string
  // first.
  const std::wstring path(keyPath);
  HKEY raw = nullptr;
  if (const LSTATUS created =
          RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE,
                          nullptr, &raw, nullptr);
      created != ERROR_SUCCESS) {
    return created;
  }
  const RegistryKey key(raw);
  const std::wstring valueName(name);
  const std::wstring value(data);
  // REG_SZ data is counted in bytes with its terminating zero: "on" gives (2 + 1) * 2 = 6.
  const auto bytes = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.Get(), valueName.c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(value.c_str()), bytes);
}

bool WriteRegistryString(HKEY root, std::wstring_view keyPath, std::wstring_view name,
                         std::wstring_view data) {
  return SetRegistryString(root, keyPath, name, data) == ERROR_SUCCESS;
}

bool DeleteRegistryValue(HKEY root, std::wstring_view keyPath, std::wstring_view name) {
  const std::wstring path(keyPath);
  HKEY raw = nullptr;
  const LSTATUS opened = RegOpenKeyExW(root, path.c_str(), 0, KEY_SET_VALUE, &raw);
  // Without the key there can be no value, so the deletion counts as done; any other failure to
  // open leaves that unknown.
  if (opened == ERROR_FILE_NOT_FOUND) {
    return true;
  }
  if (opened != ERROR_SUCCESS) {
    return false;
  }
  const RegistryKey key(raw);
  const std::wstring valueName(name);
  const LSTATUS deleted = RegDeleteValueW(key.Get(), valueName.c_str());
  return deleted == ERROR_SUCCESS || deleted == ERROR_FILE_NOT_FOUND;
}

std::optional<std::uint8_t> ReadRegistryFirstByte(HKEY root, std::wstring_view keyPath,
                                                  std::wstring_view name) {
  const std::wstring path(keyPath);
  const std::wstring valueName(name);
  std::uint8_t bytes[16]{};
  DWORD size = sizeof(bytes);
  const LSTATUS status =
      RegGetValueW(root, path.c_str(), valueName.c_str(), RRF_RT_REG_BINARY, nullptr, bytes, &size);
  // Task Manager writes 12 bytes; a longer value still tells its state by its first one.
  if ((status != ERROR_SUCCESS && status != ERROR_MORE_DATA) || size == 0) {
    return std::nullopt;
  }
  // On ERROR_MORE_DATA `size` holds the full length and the small buffer can't be relied on, so
  // the value is fetched again whole. It may have changed meanwhile, hence the second check for
  // failure and for zero bytes.
  if (status == ERROR_MORE_DATA) {
    std::vector<std::uint8_t> all(size);
    if (RegGetValueW(root, path.c_str(), valueName.c_str(), RRF_RT_REG_BINARY, nullptr, all.data(),
                     &size) != ERROR_SUCCESS ||
        size == 0) {
      return std::nullopt;
    }
    return all[0];
  }
  return bytes[0];
}

namespace {

RegistryRead Outcome(LSTATUS status) {
  switch (status) {
    case ERROR_SUCCESS:
      return RegistryRead::kRead;
    case ERROR_FILE_NOT_FOUND:
      return RegistryRead::kMissing;
    // RegGetValueW answers this when the value's type is outside the RRF_RT_ filter it was given.
    case ERROR_UNSUPPORTED_TYPE:
      return RegistryRead::kNotText;
    default:
      return RegistryRead::kFailed;
  }
}

}  // namespace

RegistryRead ReadRegistryText(HKEY root, std::wstring_view keyPath, std::wstring_view name,
                              std::wstring& data) {
  const std::wstring path(keyPath);
  const std::wstring valueName(name);
  DWORD bytes = 0;
  const LSTATUS sized =
      RegGetValueW(root, path.c_str(), valueName.c_str(), RRF_RT_REG_SZ, nullptr, nullptr, &bytes);
  if (sized != ERROR_SUCCESS) {
    return Outcome(sized);
  }
  // The value may grow between the two calls; try again with the size it reports.
  for (int attempt = 0; attempt < 4; ++attempt) {
    // One character more than reported: "on" is sized as 6 bytes, so the buffer gets 6 / 2 + 1 = 4
    // characters and offers 8 bytes.
    std::wstring buffer(bytes / sizeof(wchar_t) + 1, L'\0');
    DWORD size = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    const LSTATUS status = RegGetValueW(root, path.c_str(), valueName.c_str(), RRF_RT_REG_SZ,
                                        nullptr, buffer.data(), &size);
    if (status == ERROR_SUCCESS) {
      // Cuts the string at its first zero, so neither the terminator nor the spare character
      // counts as text. `data` is assigned only here and stays untouched on every other outcome.
      buffer.resize(wcsnlen(buffer.c_str(), buffer.size()));
      data = std::move(buffer);
      return RegistryRead::kRead;
    }
    if (status != ERROR_MORE_DATA) {
      return Outcome(status);
    }
    bytes = size;
  }
  // The value outgrew the buffer four times running.
  return RegistryRead::kFailed;
}

bool ReadRegistryString(HKEY root, std::wstring_view keyPath, std::wstring_view name,
                        std::wstring& data) {
  return ReadRegistryText(root, keyPath, name, data) == RegistryRead::kRead;
}

}  // namespace tavorin::win32
