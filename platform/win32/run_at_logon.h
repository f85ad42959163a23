// Starting the clock at logon on Windows: the "Tavorin" value under a Run key.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tavorin::win32 {

inline constexpr wchar_t kRunKeyPath[] = L"SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN";
inline constexpr wchar_t kRunValueName[] = L"Tavorin";
// What the machine-wide value holds while starting at logon is off.
inline constexpr wchar_t kNotRunMarker[] = L"<NonRun>";
// Task Manager's own switch for each Run value, in the same hive as the value.
inline constexpr wchar_t kStartupApprovedKeyPath[] =
    L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

// The program as a Run value is to name it.
struct LogonProgram {
  // The final path (links and short names resolved) when it could be found, else the
  // path the program was started from.
  std::wstring path;
  // `path` is final and lies where only administrators can change it: the only case in
  // which the machine-wide value may name it.
  bool machineWide = false;
};

// The user pressed the switch: writes the choice so that exactly one Run value can
// start the clock. The machine-wide key changes when `program.machineWide` and the
// write is allowed; it then holds the command or the marker, and the user's own value
// is deleted. Otherwise the user's Run key holds the command while on and no value
// while off. Reports what the next logon will do, read back from both keys (a refused
// write or delete shows), Task Manager's switch included; that switch is only read,
// never changed.
LogonStart WriteRunAtLogon(bool on, const LogonProgram& program);

// What the next logon does for `program`, as both Run keys and Task Manager's switches
// hold it now: a value the user made that starts this program, however it is spelled,
// counts. Changes nothing.
LogonStart ReadRunAtLogon(const LogonProgram& program);

}  // namespace tavorin::win32
