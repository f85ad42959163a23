// The Linux program's command line, as a user or a packaging tool meets it: --help and
// --version answer without any display and end with 0; anything else is one line on
// the standard error and status 2, and no clock starts.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"

namespace tavorin::qt_linux::testing {
namespace {

struct CommandLineCase {
  const char* name;
  std::vector<std::string> arguments;
  int exitCode;
  std::string says;  // the whole output when it ends with a newline, else its start
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, AnswersWithoutADisplay) {
  const support::TempDir scratch("tavorin-command-line");
  support::Command command;
  command.argv = {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", TAVORIN_LINUX_EXE};
  command.argv.insert(command.argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
  command.environment = {{"XDG_CONFIG_HOME", (scratch.path() / "config").string()},
                         {"XDG_RUNTIME_DIR", scratch.path().string()}};
  const support::CommandResult result =
      support::RunCommand(command, std::chrono::seconds(20), scratch.path() / "output");
  EXPECT_EQ(result.exitCode, GetParam().exitCode) << result.output;
  const std::string& says = GetParam().says;
  if (says.ends_with('\n')) {
    EXPECT_EQ(result.output, says);
  } else {
    EXPECT_TRUE(result.output.starts_with(says)) << result.output;
  }
  if (GetParam().exitCode == 2) {
    EXPECT_EQ(result.output.find('\n'), result.output.size() - 1) << "one line: " << result.output;
  }
  EXPECT_FALSE(std::filesystem::exists(scratch.path() / "config"));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLine,
    ::testing::Values(
        CommandLineCase{"Version", {"--version"}, 0, "tavorin " TAVORIN_VERSION "\n"},
        CommandLineCase{
            "Help", {"--help"}, 0, "Usage: tavorin [--help | --version]\nA small desktop clock"},
        CommandLineCase{"UnknownOption",
                        {"--verbose"},
                        2,
                        "tavorin: unknown option '--verbose' (try: tavorin --help)\n"},
        CommandLineCase{"QtsOwnOption",
                        {"-display", ":0"},
                        2,
                        "tavorin: unknown option '-display' (try: tavorin --help)\n"},
        CommandLineCase{"AFileName",
                        {"clock.conf"},
                        2,
                        "tavorin: unexpected argument 'clock.conf' (try: tavorin --help)\n"},
        CommandLineCase{"SomethingAfterVersion",
                        {"--version", "now"},
                        2,
                        "tavorin: unexpected argument 'now' (try: tavorin --help)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavorin::qt_linux::testing
