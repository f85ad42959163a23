// Which program a Run value's command line starts, as the logon would read it.
#pragma once

#include <string>
#include <string_view>

namespace tavorin::win32 {

// The program that `command` names: environment strings expanded, then the quoted first
// word, or, unquoted, the shortest run of words up to a space that names an existing
// file (with ".exe" added when the logon would add it), else the whole line. Empty when
// the line names nothing.
std::wstring CommandProgram(std::wstring_view command);

// Whether `command` starts the program at `program`: the same file by its final path,
// whatever quotes, letter case, short names or environment strings the command uses.
bool CommandStarts(std::wstring_view command, std::wstring_view program);

}  // namespace tavorin::win32
