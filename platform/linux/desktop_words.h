// Start at logon in a Linux desktop's words: users log in rather than start Windows,
// and switch entries off in their desktop's startup settings.
#pragma once

#include "platform/platform.h"

namespace tavorin::qt_linux {

inline constexpr DesktopWords kDesktopWords{
    "Run When You Log In",
    "Run When You Log In (Turned Off In Startup Settings)",
    {"Run When You", "Log In Or Not"},
};

}  // namespace tavorin::qt_linux
