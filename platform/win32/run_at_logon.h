// Starting the clock at logon on Windows: the "Tavorin" value under a Run key.
#pragma once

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

// Writes the choice so that exactly one Run value can start the clock. The machine-wide
// key is used only when `machineWide` (the program stands where only administrators
// can change it) and the write is allowed; it then holds the command or the marker,
// and the user's own value is deleted. Otherwise the user's Run key holds the command
// while on and no value while off. Reports what the next logon will do, Task
// Manager's switch included; that switch is only read, never changed.
LogonStart WriteRunAtLogon(bool on, std::wstring_view program, bool machineWide);

}  // namespace tavorin::win32
