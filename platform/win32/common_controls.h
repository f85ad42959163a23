// The common controls (the tooltips and balloons, the help window's control hooks and
// the themed buttons the manifest asks for), loaded once the face is shown: their start
// loads the theme and display libraries, which delayed the face at every start.
#pragma once

#include "platform/win32/windows_headers.h"

namespace tavorin::win32 {

// Loads the version of the common controls the program's manifest names and registers
// their classes, once for the process; false when they cannot be had.
bool LoadCommonControls();

// SetWindowSubclass, RemoveWindowSubclass and DefSubclassProc, loading the library first;
// FALSE (the window's own procedure for the last) without it.
BOOL AddWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data);
BOOL DropWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
LRESULT NextSubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace tavorin::win32
