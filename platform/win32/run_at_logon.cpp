#include "platform/win32/run_at_logon.h"

#include "platform/win32/registry.h"

namespace tavorin::win32 {

namespace {

bool Holds(HKEY root, std::wstring_view data) {
  std::wstring value;
  return ReadRegistryString(root, kRunKeyPath, kRunValueName, value) && value == data;
}

}  // namespace

LogonStart WriteRunAtLogon(bool on, std::wstring_view program) {
  const std::wstring command = L"\"" + std::wstring(program) + L"\"";
  const std::wstring data = on ? command : std::wstring(kNotRunMarker);
  if (WriteRegistryString(HKEY_LOCAL_MACHINE, kRunKeyPath, kRunValueName, data) ||
      WriteRegistryString(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName, data)) {
    return on ? LogonStart::On : LogonStart::Off;
  }
  // Neither key took the value: whatever an earlier run wrote still decides.
  return Holds(HKEY_LOCAL_MACHINE, command) || Holds(HKEY_CURRENT_USER, command) ? LogonStart::On
                                                                                 : LogonStart::Off;
}

}  // namespace tavorin::win32
