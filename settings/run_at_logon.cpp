/*
 * Writes the start-at-logon choice as one registry value: the quoted executable path when on, a
 * marker text when off.
 */
#include "settings/run_at_logon.h"

namespace tavorin {

std::string RunCommand(std::string_view executablePath) {
  std::string command;
  command.reserve(executablePath.size() + 2);
  // Without the quotes, a path with spaces could be split at the first one.
  command += '"';
  command += executablePath;
  command += '"';
  return command;
}

void RegisterRunAtLogon(Platform& platform, bool startAtLogon) {
  const std::string data =
      startAtLogon ? RunCommand(platform.ExecutablePath()) : std::string(kNotRunMarker);
  if (!platform.WriteRegistryString(RegistryRoot::LocalMachine, kRunKeyPath, kRunValueName, data)) {
    platform.WriteRegistryString(RegistryRoot::CurrentUser, kRunKeyPath, kRunValueName, data);
  }
}

}  // namespace tavorin
