#include "platform/win32/run_at_logon.h"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/win32/registry.h"
#include "platform/win32/run_command.h"

namespace tavorin::win32 {

namespace {

// The hive's Run value starts this program, however it is spelled.
bool StartsUs(HKEY root, const LogonProgram& program) {
  std::wstring value;
  return ReadRegistryString(root, kRunKeyPath, kRunValueName, value) &&
         CommandStarts(value, program.path);
}

// The first byte of Task Manager's value: 2 or 6 enabled, 3 or 7 disabled; no value
// means enabled.
bool TurnedOffInTaskManager(HKEY root) {
  const std::optional<std::uint8_t> state =
      ReadRegistryFirstByte(root, kStartupApprovedKeyPath, kRunValueName);
  return state && (*state == 3 || *state == 7);
}

// What the next logon does, as the registry holds it now.
LogonStart NextLogon(const LogonProgram& program) {
  bool blocked = false;
  for (const HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
    if (StartsUs(root, program)) {
      if (!TurnedOffInTaskManager(root)) {
        return LogonStart::On;
      }
      blocked = true;
    }
  }
  return blocked ? LogonStart::BlockedByUser : LogonStart::Off;
}

}  // namespace

LogonStart ReadRunAtLogon(const LogonProgram& program) { return NextLogon(program); }

LogonStart WriteRunAtLogon(bool on, const LogonProgram& program) {
  const std::wstring command = L"\"" + program.path + L"\"";
  if (program.machineWide && WriteRegistryString(HKEY_LOCAL_MACHINE, kRunKeyPath, kRunValueName,
                                                 on ? command : std::wstring(kNotRunMarker))) {
    DeleteRegistryValue(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName);
    return NextLogon(program);
  }
  // An administrator's machine-wide command for this very program already starts it;
  // a second value here would start a second clock.
  if (on && !StartsUs(HKEY_LOCAL_MACHINE, program)) {
    WriteRegistryString(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName, command);
  } else {
    DeleteRegistryValue(HKEY_CURRENT_USER, kRunKeyPath, kRunValueName);
  }
  return NextLogon(program);
}

}  // namespace tavorin::win32
