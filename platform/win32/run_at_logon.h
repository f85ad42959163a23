// Starting the clock at logon on Windows: the "Tavorin" value under a Run key.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tavorin::win32 {

inline constexpr wchar_t kRunKeyPath[] = L"SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN";
inline constexpr wchar_t kRunValueName[] = L"Tavorin";
// Written when starting at logon is off: the value is rewritten, never deleted.
inline constexpr wchar_t kNotRunMarker[] = L"<NonRun>";

// Writes the Run value for the choice: the program's full path in double quotes
// when on, the marker when off. The machine-wide key comes first; when it refuses
// (a standard user), the user's own Run key takes the same value, which Windows
// also starts at logon, so the choice holds either way.
LogonStart WriteRunAtLogon(bool on, std::wstring_view program);

}  // namespace tavorin::win32
