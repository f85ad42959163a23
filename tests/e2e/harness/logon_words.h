// Each program's words for start at logon, as its desktop's users know them: the tests'
// own copy, so that a program speaking another desktop's words fails rather than
// agreeing with itself.
#pragma once

#include <array>
#include <string_view>

namespace tavorin {

// The Windows program's tips, as the Windows-only tests and the soak read them.
inline constexpr std::string_view kTipRunAtLogon = "Run When Windows Starts Up";
inline constexpr std::string_view kTipRunAtLogonBlocked =
    "Run When Windows Starts Up (Turned Off In Task Manager)";

namespace e2e {

struct LogonWords {
  std::string_view tip;                     // the first colon while nothing starts at logon
  std::string_view blockedTip;              // while the desktop's own switch holds the entry off
  std::array<std::string_view, 2> caption;  // the help picture's, line by line
};

inline constexpr LogonWords kWindowsWords{
    kTipRunAtLogon, kTipRunAtLogonBlocked, {"Run When Windows", "Starts Or Not"}};
inline constexpr LogonWords kLinuxWords{"Run When You Log In",
                                        "Run When You Log In (Turned Off In Startup Settings)",
                                        {"Run When You", "Log In Or Not"}};

}  // namespace e2e
}  // namespace tavorin
