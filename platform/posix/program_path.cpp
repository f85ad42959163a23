/*
 * Reads the kernel's link to the running program and undoes the mark left on a replaced file.
 */
#include "platform/posix/program_path.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace tavorin::posix {

std::string ProgramAsInstalled(std::string_view kernelName) {
  constexpr std::string_view kReplaced = " (deleted)";
  if (!kernelName.ends_with(kReplaced)) {
    return std::string(kernelName);
  }
  std::string installed(kernelName.substr(0, kernelName.size() - kReplaced.size()));
  struct stat info {};
  // "/usr/bin/app (deleted)" becomes "/usr/bin/app" only if a regular file, or a symbolic link to
  // one, is there.
  if (::stat(installed.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    return installed;
  }
  // Nothing stands there now: a path that names a program no more.
  return std::string(kernelName);
}

std::string RunningProgramPath() {
  // With an error code passed in, a failed read yields an empty string instead of an exception.
  std::error_code error;
  const std::filesystem::path link = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : ProgramAsInstalled(link.string());
}

}  // namespace tavorin::posix
