#include "platform/win32/run_at_logon.h"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/win32/registry.h"

namespace tavorin::win32 {

namespace {

bool Holds(HKEY root, std::wstring_view data) {
  std::wstring value;
  return ReadRegistryString(root, kRunKeyPath, kRunValueName, value) && value == data;
}

// The first byte of Task Manager's value: 2 or 6 enabled, 3 or 7 disabled; no value
// means enabled.
bool TurnedOffInTaskManager(HKEY root) {
  const std::optional<std::uint8_t> state =
      ReadRegistryFirstByte(root, kStartupApprovedKeyPath, kRunValueName);
  return state && (*state == 3 || *state == 7);
}

LogonStart Starting(HKEY root) {
  return TurnedOffInTaskManager(root) ? LogonStart::BlockedByUser : LogonStart::On;
}

}  // namespace

LogonStart WriteRunAtLogon(bool on, std::wstring_view program, bool machineWide) {
  const std::wstring command = L"\"" + std::wstring(program) + L"\"";
  if (machineWide && WriteRegistryString(HKEY_LOCAL_MACHINE, kRunKeyPath, kRunValueName,
                                         on ? command : std::wstring(kNotRunMarker))) {
    DeleteRegistryValue(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName);
    return on ? Starting(HKEY_LOCAL_MACHINE) : LogonStart::Off;
  }
  // An administrator's machine-wide command for this very program already starts it;
  // a second value here would start a second clock.
  const bool machineStarts = Holds(HKEY_LOCAL_MACHINE, command);
  if (on && !machineStarts) {
    WriteRegistryString(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName, command);
  } else {
    DeleteRegistryValue(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName);
  }
  if (machineStarts) {
    return Starting(HKEY_LOCAL_MACHINE);
  }
  return Holds(HKEY_CURRENT_USER, command) ? Starting(HKEY_CURRENT_USER) : LogonStart::Off;
}

}  // namespace tavorin::win32
