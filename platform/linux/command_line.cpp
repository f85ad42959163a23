/*
 * Sorts the arguments into three outcomes: no answer, so the clock starts; help or version text
 * for standard output with status 0; or a one-line complaint for standard error with status 2.
 * Nothing is printed here: the caller gets text, status and stream in one value.
 */
#include "platform/linux/command_line.h"

#include <string_view>

namespace tavorin::qt_linux {

namespace {

constexpr std::string_view kHelp =
    "Usage: tavorin [--help | --version]\n"
    "A small desktop clock whose face is its own control panel.\n"
    "\n"
    "Started without arguments, it shows the clock on the X11 display named by DISPLAY\n"
    "(through XWayland on a Wayland session). Hover over a part of the face to see what\n"
    "pressing it does; the right end cap ends the clock.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Settings: ~/.config/tavorin/tavorin.conf. See tavorin(1).\n";

}  // namespace

std::optional<CommandLineAnswer> AnswerCommandLine(std::span<const char* const> arguments) {
  if (arguments.empty()) {
    return std::nullopt;
  }
  const std::string_view first = arguments.front();
  const bool known = first == "--help" || first == "--version";
  // Past this test a known option has company, so arguments[1] exists below: "--version now" skips
  // this return and is refused over "now", while a lone "--version" is answered.
  if (known && arguments.size() == 1) {
    return first == "--help" ? CommandLineAnswer{0, std::string(kHelp), false}
                             : CommandLineAnswer{0, "tavorin " TAVORIN_VERSION "\n", false};
  }
  // The first argument that is not understood: after --help or --version, the next one.
  const std::string_view wrong = known ? std::string_view(arguments[1]) : first;
  std::string text =
      wrong.starts_with('-') ? "tavorin: unknown option '" : "tavorin: unexpected argument '";
  text += wrong;
  text += "' (try: tavorin --help)\n";
  return CommandLineAnswer{2, text, true};
}

}  // namespace tavorin::qt_linux
