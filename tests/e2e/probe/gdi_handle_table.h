// GDI objects of another process, counted from its GDI handle table. Wine does not implement
// GetGuiResources; it keeps each process's GDI handles in a table that the process's PEB points
// to, so another process can count them with ReadProcessMemory.
#pragma once

#include <windows.h>

#include <optional>

// The number of live, non-stock GDI objects of `process` (opened with PROCESS_QUERY_INFORMATION
// and PROCESS_VM_READ), or nothing when the table cannot be read.
std::optional<DWORD> CountGdiHandles(HANDLE process);
