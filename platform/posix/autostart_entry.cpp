#include "platform/posix/autostart_entry.h"

#include "platform/posix/atomic_file.h"
#include "platform/posix/config_home.h"
#include "platform/posix/key_file.h"

namespace tavorin::posix {

namespace {

constexpr std::string_view kGroup = "Desktop Entry";
// Desktops that offer a switch per entry (GNOME, Cinnamon, MATE, Xfce) store it here.
constexpr std::string_view kDesktopSwitch = "X-GNOME-Autostart-enabled";
constexpr std::size_t kSizeLimit = std::size_t{64} * 1024;

bool IsFalse(const std::optional<std::string>& value) { return value && *value == "false"; }
bool IsTrue(const std::optional<std::string>& value) { return value && *value == "true"; }

}  // namespace

std::filesystem::path AutostartEntryPath() {
  return ConfigHome() / "autostart" / "tavorin.desktop";
}

std::string DesktopExecValue(std::string_view program) {
  // First the quoting of one argument: inside double quotes, ", `, $ and \ take a
  // backslash; a literal % is always doubled.
  std::string quoted = "\"";
  for (const char c : program) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') {
      quoted += '\\';
    } else if (c == '%') {
      quoted += '%';
    }
    quoted += c;
  }
  quoted += '"';
  // Then the escapes of every string value, so a backslash ends up as four.
  std::string value;
  for (const char c : quoted) {
    switch (c) {
      case '\\':
        value += "\\\\";
        break;
      case '\n':
        value += "\\n";
        break;
      case '\t':
        value += "\\t";
        break;
      case '\r':
        value += "\\r";
        break;
      default:
        value += c;
    }
  }
  return value;
}

LogonStart WriteAutostartEntry(const std::filesystem::path& entry, bool on,
                               std::string_view program) {
  const KeyFile before = KeyFile::Parse(ReadSmallFile(entry, kSizeLimit));
  std::string text =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Tavorin\n"
      "Comment=A small desktop clock\n"
      "Icon=tavorin\n"
      "Terminal=false\n";
  text += "Exec=" + DesktopExecValue(program) + "\n";
  if (IsFalse(before.Get(kGroup, kDesktopSwitch))) {
    // The user turned the entry off in the desktop's own settings: theirs to undo.
    text += std::string(kDesktopSwitch) + "=false\n";
  }
  if (!on) {
    text += "Hidden=true\n";
  }
  ReplaceFileAtomically(entry, text);
  return ReadAutostartEntry(entry, program);
}

LogonStart ReadAutostartEntry(const std::filesystem::path& entry, std::string_view program) {
  const KeyFile file = KeyFile::Parse(ReadSmallFile(entry, kSizeLimit));
  const auto type = file.Get(kGroup, "Type");
  if (!type || *type != "Application" || IsTrue(file.Get(kGroup, "Hidden")) ||
      file.Get(kGroup, "Exec") != DesktopExecValue(program)) {
    return LogonStart::Off;
  }
  return IsFalse(file.Get(kGroup, kDesktopSwitch)) ? LogonStart::BlockedByUser : LogonStart::On;
}

}  // namespace tavorin::posix
