// The program's own path, as a start at logon is to name it.
#pragma once

#include <string>
#include <string_view>

namespace tavorin::posix {

// The kernel's name for the running program (`/proc/self/exe`'s target) as the
// program is installed: after a package replaced the file, the kernel appends
// " (deleted)", and the file at the path without it is the program now.
std::string ProgramAsInstalled(std::string_view kernelName);

// ProgramAsInstalled of this process's `/proc/self/exe`; empty when it cannot be read.
std::string RunningProgramPath();

}  // namespace tavorin::posix
