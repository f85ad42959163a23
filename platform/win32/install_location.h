// Whether the program stands where only administrators can change it.
#pragma once

#include <string_view>

namespace tavorin::win32 {

// True when `program` (a full path) lies inside the Program Files folder, judged on the
// folders' real paths (links and short names resolved) and whole path components, so
// that a look-alike folder such as "C:\Program Files Extra" or a junction into Program
// Files does not count.
bool InProgramFiles(std::wstring_view program);

}  // namespace tavorin::win32
