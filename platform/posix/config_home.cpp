/*
 * Takes the configuration folder from the environment, else builds it under the home folder.
 */
#include "platform/posix/config_home.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace tavorin::posix {

namespace {

std::filesystem::path HomeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && home[0] == '/') {
    return home;
  }
  // getpwuid gives null when the user has no entry; the returned path copies pw_dir out of storage
  // that a later call may overwrite.
  if (const passwd* user = ::getpwuid(::getuid()); user != nullptr && user->pw_dir != nullptr) {
    return user->pw_dir;
  }
  return "/";
}

}  // namespace

std::filesystem::path ConfigHome() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config != nullptr && config[0] == '/') {
    return config;
  }
  return HomeFolder() / ".config";
}

}  // namespace tavorin::posix
