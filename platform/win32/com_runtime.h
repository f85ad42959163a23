// COM, loaded on first need: the accessible objects and the shell's folder lookup are
// the program's only users, and most starts need neither before the face is shown.
#pragma once

#include <string_view>

#include "platform/win32/windows_headers.h"

// Needs windows.h first.
#include <objbase.h>
#include <oleauto.h>

namespace tavorin::win32 {

// Puts the calling thread in a single-threaded apartment, once for the process (assistive
// clients reach the windows' accessible objects through COM, on the windows' thread); it
// is left when the process ends.
void EnterComApartment();

// Cuts off clients in other processes from `object`.
void DisconnectComObject(IUnknown* object);

// CoTaskMemFree, for memory a system call handed out.
void FreeComMemory(void* memory);

// A new BSTR holding `text`, or null when memory is short.
BSTR NewComString(std::wstring_view text);

// LresultFromObject and CreateStdAccessibleObject; E_FAIL (0 for the first) without
// the accessibility library.
LRESULT AccessibleResult(REFIID id, WPARAM wParam, IUnknown* object);
HRESULT CreateStandardAccessible(HWND window, LONG objectId, REFIID id, void** object);

}  // namespace tavorin::win32
