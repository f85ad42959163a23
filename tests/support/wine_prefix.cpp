#include "support/wine_prefix.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/temp_dir.h"
#include "support/wait.h"

namespace tavorin::support {

namespace {

using std::chrono::seconds;

// The one owner of Wine's environment, the template prefix and its copies.
constexpr const char* kWinePrefixScript = TAVORIN_SUPPORT_WINE_SCRIPT;

// wine_prefix.sh env, read once: the one environment of every Wine program.
const std::map<std::string, std::string>& ScriptEnvironment() {
  static const std::map<std::string, std::string> environment = [] {
    const TempDir scratch("tavorin-wine-env");
    const CommandResult result = RunCommand({{"bash", kWinePrefixScript, "env"}, {}, {}},
                                            seconds(30), scratch.path() / "env.txt");
    if (result.exitCode != 0) {
      throw std::runtime_error(std::string(kWinePrefixScript) + " env failed");
    }
    std::map<std::string, std::string> values;
    std::istringstream lines(result.output);
    for (std::string line; std::getline(lines, line);) {
      const size_t equals = line.find('=');
      if (equals != std::string::npos) {
        values[line.substr(0, equals)] = line.substr(equals + 1);
      }
    }
    return values;
  }();
  return environment;
}

std::map<std::string, std::string> WineEnvironment(const std::filesystem::path& prefix,
                                                   const std::string& display) {
  std::map<std::string, std::string> environment = ScriptEnvironment();
  environment["WINEPREFIX"] = prefix.string();
  environment["DISPLAY"] = display;
  // Wine's own errors only, so that a Wine program that fails says why in the
  // test's transcript; whoever runs the tests may ask for other channels.
  const char* debug = std::getenv("TAVORIN_E2E_WINEDEBUG");
  environment["WINEDEBUG"] = debug != nullptr ? debug : "-all,err+all";
  return environment;
}

// A Wine program's command line: without address-space randomization, as
// wine_prefix.sh explains.
std::vector<std::string> WineCommandLine(const std::vector<std::string>& args) {
  std::vector<std::string> argv{"setarch", "--addr-no-randomize", "wine"};
  argv.insert(argv.end(), args.begin(), args.end());
  return argv;
}

std::string Milliseconds(std::chrono::steady_clock::duration duration) {
  return std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(duration).count());
}

void RunOrThrow(const std::vector<std::string>& argv,
                const std::map<std::string, std::string>& environment, seconds timeout) {
  Command command{argv, environment, {}};
  ChildProcess child(command);
  const std::optional<int> code = child.WaitForExit(timeout);
  if (!code || *code != 0) {
    throw std::runtime_error(argv.front() + " " + (argv.size() > 1 ? argv[1] : "") + " failed" +
                             (code ? " with exit code " + std::to_string(*code) : " to end"));
  }
}

}  // namespace

WinePrefix::WinePrefix(const std::filesystem::path& templateDir,
                       const std::filesystem::path& workDir, const std::string& display,
                       const std::filesystem::path& transcript)
    : workDir_(workDir), prefix_(workDir / "prefix"), display_(display), transcript_(transcript) {
  RunOrThrow({"bash", kWinePrefixScript, "copy", templateDir.string(), prefix_.string()},
             {{"DISPLAY", display}}, seconds(300));
  StartServer();
}

void WinePrefix::StartServer() {
  // One wineserver for the test's whole run, never lingering out: a server
  // whose last program has ended shuts Wine's own programs down (the desktop
  // among them) after its linger time, and a program that starts meanwhile
  // finds no desktop to create its windows on, or no server to start in.
  // In the foreground, as the test's own child, it ends with the test should
  // the test die. What it says (a client it cut off, and why) goes beside the
  // transcript: a program it ends that way ends silently itself.
  server_ = std::make_unique<ChildProcess>(Command{{"wineserver", "--foreground", "--persistent"},
                                                   Environment(),
                                                   transcript_.parent_path() / "wineserver.log"});
  // A program started before the server listens would start a second server.
  const std::filesystem::path socket = "/proc/" + std::to_string(server_->pid()) + "/cwd/socket";
  const bool listening = WaitUntil(
      [&] {
        std::error_code ignored;
        return std::filesystem::exists(socket, ignored) || server_->ExitCode().has_value();
      },
      seconds(30), std::chrono::milliseconds(10));
  if (!listening || server_->ExitCode()) {
    throw std::runtime_error("the wineserver of " + prefix_.string() + " did not start");
  }
}

WinePrefix::~WinePrefix() {
  // Ends every Wine program of the prefix, then the server itself.
  try {
    RunOrThrow({"wineserver", "-k"}, Environment(), seconds(30));
  } catch (const std::exception&) {
    // No server left to kill: nothing to clean up.
  }
  if (!server_->WaitForExit(seconds(30))) {
    server_->Stop();
  }
}

std::map<std::string, std::string> WinePrefix::Environment() const {
  return WineEnvironment(prefix_, display_);
}

CommandResult WinePrefix::Run(const std::vector<std::string>& args,
                              std::chrono::milliseconds timeout) {
  Command command;
  command.argv = WineCommandLine(args);
  command.environment = Environment();
  std::string line = "$";
  for (const std::string& arg : command.argv) {
    line += " " + arg;
  }
  const auto scratch = workDir_ / ("output-" + std::to_string(++scratchCount_) + ".txt");
  const auto started = std::chrono::steady_clock::now();
  CommandResult result = RunCommand(command, timeout, scratch);
  const auto ended = std::chrono::steady_clock::now();
  Note("[at " + Milliseconds(started - created_) + " ms] " + line + "\n" + result.output +
       "[exit " + std::to_string(result.exitCode) + " after " + Milliseconds(ended - started) +
       " ms]\n");
  return result;
}

ChildProcess WinePrefix::Start(const std::vector<std::string>& args,
                               const std::filesystem::path& output,
                               const std::map<std::string, std::string>& extraEnvironment) const {
  Command command;
  command.argv = WineCommandLine(args);
  command.environment = Environment();
  for (const auto& [name, value] : extraEnvironment) {
    command.environment[name] = value;
  }
  command.output = output;
  return ChildProcess(command);
}

void WinePrefix::Note(const std::string& text) const {
  std::ofstream(transcript_, std::ios::app) << text;
}

std::string WindowsPathOf(const std::filesystem::path& unixPath) {
  std::string path = "Z:" + std::filesystem::absolute(unixPath).lexically_normal().string();
  for (char& c : path) {
    if (c == '/') {
      c = '\\';
    }
  }
  return path;
}

std::string QuotedWindowsPathOf(const std::filesystem::path& unixPath) {
  std::string quoted = "\"";
  quoted += WindowsPathOf(unixPath);
  quoted += '"';
  return quoted;
}

}  // namespace tavorin::support
