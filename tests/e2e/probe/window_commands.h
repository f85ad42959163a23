// Commands that look at or poke one top-level window found by its class name.
#pragma once

#include <windows.h>

#include <string>

namespace probe {

// The first visible top-level window of the class, else the first hidden one.
HWND FindTopLevel(const std::wstring& windowClass);

int WindowCommand(const std::wstring& windowClass);
// GDI and USER object counts of the process that owns the window, or of a Windows pid,
// and how they were counted (source=).
int GuiCommand(const std::wstring& classOrPid);
int TimeChangeCommand();
int CloseCommand(const std::wstring& windowClass);
// Tells the top-level window of `windowClass` that the user logs off, as Windows
// does: WM_QUERYENDSESSION, then WM_ENDSESSION. Prints found=0/1, asked=0/1.
int EndSessionCommand(const std::wstring& windowClass);

}  // namespace probe
