#include "platform/posix/session_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace tavorin::posix {

namespace {

// The user bus as libdbus looks for it: a socket named `bus` in the runtime folder,
// owned by this user.
bool UserBusPresent() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr) {
    return false;
  }
  const std::string bus = std::string(runtime) + "/bus";
  struct stat info {};
  return ::lstat(bus.c_str(), &info) == 0 && info.st_uid == ::getuid() && S_ISSOCK(info.st_mode);
}

}  // namespace

bool TurnOffSessionBusAutolaunch() {
  // An address the user set, even an empty one, is theirs: libdbus autolaunches only
  // when there is none.
  if (std::getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr || UserBusPresent()) {
    return false;
  }
  return ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1) == 0;
}

}  // namespace tavorin::posix
