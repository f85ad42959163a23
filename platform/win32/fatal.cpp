/*
 * Reports a failure with its Windows error code, then ends the process with exit code 1.
 */
#include "platform/win32/fatal.h"

#include <string>

#include "platform/win32/windows_headers.h"

namespace tavorin::win32 {

void Fail(const wchar_t* what) {
  // Read first, since the calls below may overwrite it.
  const DWORD error = GetLastError();
  std::wstring message = L"Tavorin cannot go on: ";
  message += what;
  message += L" (error ";
  message += std::to_wstring(error);
  message += L").";
  MessageBoxW(nullptr, message.c_str(), L"Tavorin", MB_ICONERROR | MB_OK | MB_SETFOREGROUND);
  ExitProcess(1);
}

}  // namespace tavorin::win32
