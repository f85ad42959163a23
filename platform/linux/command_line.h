// The Linux program's command line: --help and --version answer at once, without a
// display, as other desktop programs do; the clock itself takes no arguments.
#pragma once

#include <optional>
#include <span>
#include <string>

namespace tavorin::qt_linux {

struct CommandLineAnswer {
  int exitCode;
  std::string text;  // with its final newline
  bool toStandardError;
};

// What to print and the exit status when the arguments (argv without the program's
// name) ask for no clock; nothing when the clock should start.
std::optional<CommandLineAnswer> AnswerCommandLine(std::span<const char* const> arguments);

}  // namespace tavorin::qt_linux
