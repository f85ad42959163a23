// Prints the GDI and USER object counts of the process that owns a window of the given class:
//   bench_gui_count.exe CLASS   ->   gdi=N user=M source=...
// GetGuiResources where it works (Windows); under Wine, where it is a stub, the GDI handle table
// and the windows the process owns. Exit 1 when no such window shows up within five seconds.
#include <windows.h>

#include <cstdio>
#include <optional>

#include "gdi_handle_table.h"
#include "owned_windows.h"

namespace {

HWND WaitForWindow(const wchar_t* className) {
  for (int attempt = 0; attempt < 50; ++attempt) {
    if (HWND window = FindWindowW(className, nullptr)) return window;
    Sleep(100);
  }
  return nullptr;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: bench_gui_count.exe WINDOW-CLASS\n");
    return 2;
  }
  HWND window = WaitForWindow(argv[1]);
  DWORD processId = 0;
  if (window == nullptr || GetWindowThreadProcessId(window, &processId) == 0) {
    std::fprintf(stderr, "bench_gui_count: no window of class %ls\n", argv[1]);
    return 1;
  }
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
  if (process == nullptr) {
    std::fprintf(stderr, "bench_gui_count: cannot open process %lu\n", processId);
    return 1;
  }
  SetLastError(ERROR_SUCCESS);
  const DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS);
  const DWORD user = GetGuiResources(process, GR_USEROBJECTS);
  int status = 0;
  if (gdi != 0 || GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) {
    std::printf("gdi=%lu user=%lu source=GetGuiResources\n", gdi, user);
  } else if (const std::optional<DWORD> handles = CountGdiHandles(process)) {
    std::printf("gdi=%lu user=%lu source=wine-handle-table+windows\n", *handles,
                CountOwnedWindows(processId));
  } else {
    std::fprintf(stderr, "bench_gui_count: cannot read the GDI handle table of %lu\n", processId);
    status = 1;
  }
  CloseHandle(process);
  return status;
}
