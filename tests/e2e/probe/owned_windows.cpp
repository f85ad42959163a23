/*
 * Counts a process's windows in two passes that share one Census: EnumWindows for the top-level
 * ones, then a walk below HWND_MESSAGE for the message-only ones, which EnumWindows leaves out.
 */
#include "owned_windows.h"

namespace {

struct Census {
  DWORD processId;
  DWORD count;
};

bool Owned(HWND window, DWORD processId) {
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  return owner == processId;
}

BOOL CALLBACK CountChild(HWND window, LPARAM lParam) {
  auto* census = reinterpret_cast<Census*>(lParam);
  // Ownership is tested per window, as a child can belong to another process than its parent.
  if (Owned(window, census->processId)) ++census->count;
  return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM lParam) {
  CountChild(window, lParam);
  EnumChildWindows(window, CountChild, lParam);  // every descendant, not only direct children
  return TRUE;
}

}  // namespace

DWORD CountOwnedWindows(DWORD processId) {
  Census census{processId, 0};
  EnumWindows(CountTopLevel, reinterpret_cast<LPARAM>(&census));
  for (HWND window = FindWindowExW(HWND_MESSAGE, nullptr, nullptr, nullptr); window != nullptr;
       window = FindWindowExW(HWND_MESSAGE, window, nullptr, nullptr)) {
    CountTopLevel(window, reinterpret_cast<LPARAM>(&census));
  }
  return census.count;
}
