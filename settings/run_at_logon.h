// Starting the clock at logon: the "Tavorin" value under the Run key.
#pragma once

#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tavorin {

inline constexpr std::string_view kRunKeyPath = "SOFTWARE\\MICROSOFT\\WINDOWS\\CURRENTVERSION\\RUN";
inline constexpr std::string_view kRunValueName = "Tavorin";
inline constexpr std::string_view kNotRunMarker = "<NonRun>";

// The command that starts this executable: its full path in double quotes.
std::string RunCommand(std::string_view executablePath);

// Writes the Run value for the choice. The machine-wide key comes first; when it
// refuses (a standard user), the user's own Run key takes the same value, which
// Windows also starts at logon, so the choice holds either way.
void RegisterRunAtLogon(Platform& platform, bool startAtLogon);

}  // namespace tavorin
