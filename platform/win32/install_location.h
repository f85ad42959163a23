// Where the program stands: its final path, and whether only administrators can change it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavorin::win32 {

// The path as the file system finally names it: links, junctions and short names
// resolved, in the usual form ("C:\...", "\\server\share\..."). Nothing when the file
// cannot be opened.
std::optional<std::wstring> FinalPath(std::wstring_view path);

// True when `program` (a full path) lies inside the Program Files folder, judged on the
// folders' final paths and whole path components, so that a look-alike folder such as
// "C:\Program Files Extra" or a junction into Program Files does not count.
bool InProgramFiles(std::wstring_view program);

// Whether two paths name the same file: their final paths when both can be found, else
// their full paths; letter case is ignored, as the file system ignores it.
bool SameFile(std::wstring_view a, std::wstring_view b);

}  // namespace tavorin::win32
