#include "platform/posix/autostart_entry.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/posix/atomic_file.h"
#include "platform/posix/config_home.h"
#include "platform/posix/key_file.h"
#include "platform/posix/problem_words.h"

namespace tavorin::posix {

namespace {

constexpr std::string_view kGroup = "Desktop Entry";
// Desktops that offer a switch per entry (GNOME, Cinnamon, MATE, Xfce) store it here.
constexpr std::string_view kDesktopSwitch = "X-GNOME-Autostart-enabled";
// Marks a Hidden=true as the clock's own "off", not the desktop's switch.
constexpr std::string_view kOwnOff = "X-Tavorin-Turned-Off";
constexpr std::size_t kSizeLimit = std::size_t{64} * 1024;

bool IsFalse(const std::optional<std::string>& value) { return value && *value == "false"; }
bool IsTrue(const std::optional<std::string>& value) { return value && *value == "true"; }

// Desktop entries are UTF-8 text: GLib refuses a file with anything else in it.
bool IsUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80             ? 1
                               : (lead & 0xE0) == 0xC0 ? 2
                               : (lead & 0xF0) == 0xE0 ? 3
                               : (lead & 0xF8) == 0xF0 ? 4
                                                       : 0;
    if (length == 0 || at + length > text.size() || (length == 2 && lead < 0xC2) ||
        (length == 4 && lead > 0xF4)) {
      return false;
    }
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
      const auto next = static_cast<unsigned char>(text[at + i]);
      if ((next & 0xC0) != 0x80) {
        return false;
      }
      code = (code << 6) | (next & 0x3F);
    }
    // Overlong forms, UTF-16 surrogates and code points beyond Unicode are no UTF-8.
    if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
        (code >= 0xD800 && code <= 0xDFFF)) {
      return false;
    }
    at += length;
  }
  return true;
}

// An Exec value's string escapes undone: \s, \n, \t, \r and \\.
std::string Unescaped(std::string_view value) {
  std::string text;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const char next = value[++i];
    text += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next == 'r' ? '\r' : next;
  }
  return text;
}

// The arguments of an unescaped Exec value: blank-separated, or in double quotes
// where ", `, $ and \ take a backslash. Nothing when a quote is left open.
std::optional<std::vector<std::string>> Arguments(std::string_view command) {
  std::vector<std::string> arguments;
  std::size_t at = 0;
  while (at < command.size()) {
    if (command[at] == ' ' || command[at] == '\t') {
      ++at;
      continue;
    }
    std::string argument;
    if (command[at] == '"') {
      ++at;
      while (at < command.size() && command[at] != '"') {
        if (command[at] == '\\' && at + 1 < command.size()) {
          ++at;
        }
        argument += command[at++];
      }
      if (at == command.size()) {
        return std::nullopt;
      }
      ++at;
    } else {
      while (at < command.size() && command[at] != ' ' && command[at] != '\t') {
        argument += command[at++];
      }
    }
    // A doubled % is one literal %.
    std::string literal;
    for (std::size_t i = 0; i < argument.size(); ++i) {
      literal += argument[i];
      if (argument[i] == '%' && i + 1 < argument.size() && argument[i + 1] == '%') {
        ++i;
      }
    }
    arguments.push_back(std::move(literal));
  }
  return arguments;
}

// A field code stands for files or URLs a launcher may pass; started at logon, it
// passes none.
bool IsFieldCode(std::string_view argument) {
  return argument.size() == 2 && argument[0] == '%' &&
         std::string_view("fFuUickdDnNvm").find(argument[1]) != std::string_view::npos;
}

// Where a launcher finds `name`: as it is when it names a path, else the first
// executable of that name in the folders of PATH.
std::string FoundProgram(const std::string& name) {
  if (name.find('/') != std::string::npos) {
    return name;
  }
  const char* path = std::getenv("PATH");
  std::string_view folders = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
  while (!folders.empty()) {
    const auto colon = folders.find(':');
    const std::string_view folder = folders.substr(0, colon);
    folders.remove_prefix(colon == std::string_view::npos ? folders.size() : colon + 1);
    if (folder.empty()) {
      continue;
    }
    std::string candidate = std::string(folder) + "/" + name;
    if (::access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
  }
  return {};
}

bool SameFile(const std::string& one, std::string_view other) {
  struct stat first {};
  struct stat second {};
  return one == other ||
         (::stat(one.c_str(), &first) == 0 && ::stat(std::string(other).c_str(), &second) == 0 &&
          first.st_dev == second.st_dev && first.st_ino == second.st_ino);
}

}  // namespace

bool ExecStarts(std::string_view exec, std::string_view program) {
  const auto arguments = Arguments(Unescaped(exec));
  if (!arguments || arguments->empty() ||
      !std::all_of(arguments->begin() + 1, arguments->end(), IsFieldCode)) {
    return false;
  }
  const std::string found = FoundProgram(arguments->front());
  return !found.empty() && SameFile(found, program);
}

std::filesystem::path AutostartEntryPath() {
  return ConfigHome() / "autostart" / "tavorin.desktop";
}

std::string WhyNotLaunchable(std::string_view program) {
  if (!IsUtf8(program)) {
    return "the program's path is not UTF-8 text, which a desktop entry cannot hold";
  }
  if (program.find('%') != std::string_view::npos) {
    // The escape %% is in the rules, but GLib's launcher (GNOME, Xfce, Cinnamon)
    // looks for the program with the escape still in its name and refuses the entry.
    return "the program's path has a % sign in it, which desktop launchers cannot start";
  }
  return {};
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

AutostartWrite WriteAutostartEntry(const std::filesystem::path& entry, bool on,
                                   std::string_view program) {
  const std::string unlaunchable = WhyNotLaunchable(program);
  if (on && !unlaunchable.empty()) {
    // An entry no launcher runs would only claim a start that never comes.
    return {ReadAutostartEntry(entry, program), StoreProblem{entry.string(), unlaunchable}};
  }
  // The desktop's own switches are read in the folder the write goes to.
  const auto written = [&](const SmallFile& now, std::string& /*refusal*/) {
    const KeyFile before =
        KeyFile::Parse(now.status == FileRead::kRead ? now.contents : std::string());
    const bool desktopHidden =
        IsTrue(before.Get(kGroup, "Hidden")) && !IsTrue(before.Get(kGroup, kOwnOff));
    std::string text =
        "[Desktop Entry]\n"
        "Type=Application\n"
        "Name=Tavorin\n"
        "Comment=A small desktop clock\n"
        "Icon=tavorin\n"
        "Terminal=false\n";
    if (unlaunchable.empty()) {
      text += "Exec=" + DesktopExecValue(program) + "\n";
    }
    // The user turned the entry off in the desktop's own settings: theirs to undo.
    if (IsFalse(before.Get(kGroup, kDesktopSwitch))) {
      text += std::string(kDesktopSwitch) + "=false\n";
    }
    if (!on) {
      text += "Hidden=true\n" + std::string(kOwnOff) + "=true\n";
    } else if (desktopHidden) {
      text += "Hidden=true\n";
    }
    return text;
  };
  StoreProblem problem;
  if (const FileUpdate update = UpdateFileAtomically(entry, kSizeLimit, written); update.error) {
    problem = StoreProblem{entry.string(), ReasonFor(update.error)};
  }
  return {ReadAutostartEntry(entry, program), std::move(problem)};
}

LogonStart ReadAutostartEntry(const std::filesystem::path& entry, std::string_view program) {
  const KeyFile file = KeyFile::Parse(ReadSmallFileText(entry, kSizeLimit));
  const auto type = file.Get(kGroup, "Type");
  const auto exec = file.Get(kGroup, "Exec");
  // The clock's own entry, or one the user made (the packaged launcher copied here):
  // whatever starts this program counts.
  if (!type || *type != "Application" || !WhyNotLaunchable(program).empty() || !exec ||
      !ExecStarts(*exec, program)) {
    return LogonStart::Off;
  }
  const bool hidden = IsTrue(file.Get(kGroup, "Hidden"));
  if (hidden && IsTrue(file.Get(kGroup, kOwnOff))) {
    return LogonStart::Off;
  }
  return hidden || IsFalse(file.Get(kGroup, kDesktopSwitch)) ? LogonStart::BlockedByUser
                                                             : LogonStart::On;
}

}  // namespace tavorin::posix
