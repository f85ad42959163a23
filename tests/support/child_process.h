// A program started by a test, known by its pid, and stopped by that pid when the
// test is done with it. Output goes to a file, never to the test's own pipes: the
// Wine processes a child starts would otherwise hold CTest's pipe open.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tavorin::support {

struct Command {
  std::vector<std::string> argv;
  // Set on top of the test's own environment.
  std::map<std::string, std::string> environment;
  // stdout and stderr both; /dev/null when empty.
  std::filesystem::path output;
  // Descriptors the child gets as its fds 3, 4, ...; every other one beyond 2 is closed.
  std::vector<int> passedFds = {};
  // The child leads a process group of its own, and Stop() ends the whole group: a
  // desktop's helpers (XWayland, say) end with it.
  bool ownGroup = false;
};

class ChildProcess {
 public:
  explicit ChildProcess(const Command& command);
  ~ChildProcess();
  ChildProcess(ChildProcess&& other) noexcept;
  ChildProcess& operator=(ChildProcess&&) = delete;
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  [[nodiscard]] pid_t pid() const { return pid_; }
  // The exit code (128 + signal number after a signal) once the child has ended.
  std::optional<int> ExitCode();
  std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
  // SIGTERM, then SIGKILL when the child does not end within `grace`.
  void Stop(std::chrono::milliseconds grace = std::chrono::milliseconds(2000));

 private:
  // The pid, or the group's as kill() names it.
  [[nodiscard]] pid_t Target() const { return group_ ? -pid_ : pid_; }

  pid_t pid_ = -1;
  bool group_ = false;
  std::optional<int> exitCode_;
};

struct CommandResult {
  int exitCode = -1;  // -1: did not end in time and was killed
  std::string output;
};

// Runs a command to its end and returns what it printed.
CommandResult RunCommand(Command command, std::chrono::milliseconds timeout,
                         const std::filesystem::path& scratchFile);

}  // namespace tavorin::support
