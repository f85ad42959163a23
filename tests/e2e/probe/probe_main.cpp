// tavorin_probe <command> [argument]: prints what it finds as key=value lines.
// Exit status 0 when the question could be asked (found=0 is an answer), 2 when
// asking failed, 64 on bad usage.
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "accessible_command.h"
#include "key_access.h"
#include "listen_command.h"
#include "probe_output.h"
#include "tooltip_command.h"
#include "window_commands.h"

namespace {

int Usage() {
  probe::PutLine(
      "usage: tavorin_probe window <class> | tooltips <class> | gui <class-or-pid> | "
      "timechange | close <class> | endsession <class> | keyaccess <HKCU|HKLM>\\<key> "
      "<read|write|full> | "
      "accessible <class> [control-id] | press <class> <child-id> | listen <seconds>");
  return 64;
}

// keyaccess <HKCU|HKLM>\<path> <read|write|full>: prints locked=1 or 0.
int KeyAccessCommand(const std::wstring& key, const std::wstring& access) {
  const std::optional<probe::KeyAccess> wanted = probe::AccessNamed(access);
  // The first backslash ends the hive: HKCU\Software\Clock gives the hive HKCU and the path
  // Software\Clock.
  const auto slash = key.find(L'\\');
  if (!wanted || slash == std::wstring::npos) {
    return Usage();
  }
  const std::wstring hive = key.substr(0, slash);
  // Checked before SetKeyAccess, which creates a missing key, so a mistyped hive leaves the
  // registry untouched.
  if (hive != L"HKCU" && hive != L"HKLM") {
    return Usage();
  }
  const bool locked = probe::SetKeyAccess(hive == L"HKCU" ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE,
                                          key.substr(slash + 1), *wanted);
  probe::Put("locked", locked ? 1 : 0);
  // A lock that could not be set is a failed request, so locked=0 goes with status 2, unlike
  // found=0.
  return locked ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Comes before the argument checks because Usage prints as well.
  probe::PrepareOutput();
  if (argc < 2) {
    return Usage();
  }
  const std::string_view command = argv[1];
  // Each of these commands is matched together with its own argument count. With a wrong count it
  // falls through and ends in Usage: press with one argument passes the argc test below but
  // matches no name there.
  if (command == "timechange" && argc == 2) {
    return probe::TimeChangeCommand();
  }
  if (command == "keyaccess" && argc == 4) {
    return KeyAccessCommand(probe::FromUtf8(argv[2]), probe::FromUtf8(argv[3]));
  }
  if (command == "accessible" && (argc == 3 || argc == 4)) {
    // A missing control id is passed as 0, which asks for the window itself.
    return probe::AccessibleCommand(probe::FromUtf8(argv[2]), argc == 4 ? std::atoi(argv[3]) : 0);
  }
  if (command == "press" && argc == 4) {
    return probe::PressCommand(probe::FromUtf8(argv[2]), std::atol(argv[3]));
  }
  if (command == "listen" && argc == 3) {
    return probe::ListenCommand(std::atoi(argv[2]));
  }
  // The commands from here on take exactly one argument, so it is converted once for all of them.
  if (argc != 3) {
    return Usage();
  }
  const std::wstring argument = probe::FromUtf8(argv[2]);
  if (command == "window") {
    return probe::WindowCommand(argument);
  }
  if (command == "tooltips") {
    return probe::TooltipsCommand(argument);
  }
  if (command == "gui") {
    return probe::GuiCommand(argument);
  }
  if (command == "close") {
    return probe::CloseCommand(argument);
  }
  if (command == "endsession") {
    return probe::EndSessionCommand(argument);
  }
  return Usage();
}
