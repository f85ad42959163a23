// USER objects of another process, as far as Wine lets them be seen: the windows it owns
// (top-level, child and message-only). Wine does not implement GetGuiResources.
#pragma once

#include <windows.h>

DWORD CountOwnedWindows(DWORD processId);
