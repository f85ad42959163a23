// Start at logon in Windows' own words: what its users see in Task Manager's Startup
// page. Plain text, no Windows types, so the picture generator can draw the caption too.
#pragma once

#include "platform/platform.h"

namespace tavorin::win32 {

inline constexpr DesktopWords kDesktopWords{
    "Run When Windows Starts Up",
    "Run When Windows Starts Up (Turned Off In Task Manager)",
    {"Run When Windows", "Starts Or Not"},
};

}  // namespace tavorin::win32
