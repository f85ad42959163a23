// Start at logon on a Linux desktop: an XDG autostart entry, tavorin.desktop in
// ConfigHome()/autostart/. On, it starts the program by its absolute path; off,
// it says Hidden=true, which also hides a system-wide entry of the same name.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tavorin::posix {

// ConfigHome()/autostart/tavorin.desktop
std::filesystem::path AutostartEntryPath();

// `program` as the value of an Exec key: one argument in double quotes with the
// quoting and string escapes of the Desktop Entry specification.
std::string DesktopExecValue(std::string_view program);

// Writes the entry for `on`, keeping a desktop's own "disabled" switch the user
// set in it, and reports what the next logon will do as the entry now reads.
LogonStart WriteAutostartEntry(const std::filesystem::path& entry, bool on,
                               std::string_view program);

// What the next logon does for `program`, as the entry reads now.
LogonStart ReadAutostartEntry(const std::filesystem::path& entry, std::string_view program);

}  // namespace tavorin::posix
