// A problem the user must hear of, on Windows: a balloon tip of the clock's own
// under its face, as the shell's notification balloons look. It never takes the
// focus or holds up the clock; its close box or a click puts it away.
#pragma once

#include <string>
#include <string_view>

#include "platform/win32/raii.h"
#include "platform/win32/windows_headers.h"

namespace tavorin::win32 {

class ProblemBalloon {
 public:
  // Shows `text` (UTF-8) below what shows already, its stem at `below`, or at `above`
  // where the work area has no room below (screen pixels).
  void Tell(HINSTANCE instance, std::string_view text, POINT below, POINT above);

 private:
  WindowHandle balloon_;
  std::wstring text_;
};

// Why a registry call failed, in Windows' own words ("access is denied").
std::string RegistryReason(LSTATUS status);

}  // namespace tavorin::win32
