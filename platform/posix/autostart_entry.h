// Start at logon on a Linux desktop: an XDG autostart entry, tavorin.desktop in
// ConfigHome()/autostart/. On, it starts the program by its absolute path; off,
// it says Hidden=true, which also hides a system-wide entry of the same name, and
// marks that Hidden=true as the clock's own: a Hidden=true without the mark is the
// desktop's off switch (Xfce's session settings write it), which the clock keeps.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace tavorin::posix {

// ConfigHome()/autostart/tavorin.desktop
std::filesystem::path AutostartEntryPath();

// Why no desktop launcher could start `program` from an entry, in plain words;
// empty when one can.
std::string WhyNotLaunchable(std::string_view program);

// `program` as the value of an Exec key: one argument in double quotes with the
// quoting and string escapes of the Desktop Entry specification. Meant for a
// program WhyNotLaunchable accepts.
std::string DesktopExecValue(std::string_view program);

// An Exec value starts `program`: its first argument names it (by its path, or by a
// name found in PATH), and the others are only field codes.
bool ExecStarts(std::string_view exec, std::string_view program);

struct AutostartWrite {
  LogonStart start = LogonStart::Off;  // what the next logon will do, as the entry now reads
  StoreProblem problem;                // what kept the entry from doing what was asked, if anything
};

// Writes the entry for `on`, keeping the desktop's own off switches the user set in
// it (Hidden=true, X-GNOME-Autostart-enabled=false).
AutostartWrite WriteAutostartEntry(const std::filesystem::path& entry, bool on,
                                   std::string_view program);

// What the next logon does for `program`, as the entry reads now: the clock's own
// entry or one the user made that starts it.
LogonStart ReadAutostartEntry(const std::filesystem::path& entry, std::string_view program);

}  // namespace tavorin::posix
