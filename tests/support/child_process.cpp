/*
 * Starts a program by fork and exec with its output sent to a file, and tracks it by pid until it
 * is reaped. The constructor prepares arguments and environment in the parent; the child then
 * arranges its descriptors and calls exec. ExitCode() polls, WaitForExit() repeats that poll until
 * a deadline, and Stop() builds on both, so they share one cached exit code. RunCommand() puts a
 * child's whole life into one call and returns the output file's text.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tavorin::support {

namespace {

std::vector<std::string> MergedEnvironment(const std::map<std::string, std::string>& overrides) {
  std::vector<std::string> merged;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const std::string name = text.substr(0, text.find('='));
    // An inherited entry whose name is overridden is dropped, so the old value does not stand
    // beside the new one.
    if (overrides.count(name) == 0) {
      merged.push_back(text);
    }
  }
  for (const auto& [name, value] : overrides) {
    merged.push_back(std::string(name).append("=").append(value));
  }
  return merged;
}

// The waits here do not ask for stopped children, so one that did not exit was ended by a signal:
// SIGKILL, 9, gives 137.
int DecodeStatus(int status) {
  if (WIFEXITED(status)) {
    return WEXITSTATUS(status);
  }
  return 128 + WTERMSIG(status);
}

}  // namespace

ChildProcess::ChildProcess(const Command& command) {
  if (command.argv.empty()) {
    throw std::invalid_argument("empty command");
  }
  // Everything the child needs is prepared before fork: after it, only
  // async-signal-safe calls are allowed.
  std::vector<std::string> environment = MergedEnvironment(command.environment);
  std::vector<char*> argv;
  for (const std::string& arg : command.argv) {
    argv.push_back(const_cast<char*>(arg.c_str()));
  }
  argv.push_back(nullptr);
  std::vector<char*> envp;
  envp.reserve(environment.size() + 1);
  // envp holds pointers into these strings, so `environment` must stay unchanged until exec.
  for (std::string& entry : environment) {
    envp.push_back(entry.data());
  }
  envp.push_back(nullptr);
  const std::string output = command.output.empty() ? "/dev/null" : command.output.string();
  const pid_t parent = getpid();
  const std::vector<int> passedFds = command.passedFds;
  const bool ownGroup = command.ownGroup;
  group_ = ownGroup;

  pid_ = fork();
  if (pid_ < 0) {
    throw std::runtime_error(std::string("fork: ") + std::strerror(errno));
  }
  if (pid_ == 0) {
    // Should the test die, its direct children go with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The parent may have died before prctl() took effect, and then no signal would come; a
    // changed parent pid shows it.
    if (getppid() != parent) {
      _exit(127);
    }
    const int in = open("/dev/null", O_RDONLY);
    const int out = open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (in < 0 || out < 0) {
      _exit(127);
    }
    dup2(in, STDIN_FILENO);
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    if (ownGroup) {
      setpgid(0, 0);
    }
    // Each passed descriptor is first moved above the range the others go to, so that
    // placing one never overwrites another; dup2 leaves the new one open across exec.
    const int above = 3 + static_cast<int>(passedFds.size()) + 64;
    for (std::size_t i = 0; i < passedFds.size(); ++i) {
      if (dup2(passedFds[i], above + static_cast<int>(i)) < 0) {
        _exit(127);
      }
    }
    // With two descriptors `above` is 69: they wait at 69 and 70, land on 3 and 4, and the close
    // from 5 upward removes the temporary copies.
    for (std::size_t i = 0; i < passedFds.size(); ++i) {
      dup2(above + static_cast<int>(i), 3 + static_cast<int>(i));
    }
    syscall(SYS_close_range, 3U + static_cast<unsigned>(passedFds.size()), ~0U, 0U);
    execvpe(argv[0], argv.data(), envp.data());
    // Reached only when exec fails, so a program that cannot be started shows as exit code 127,
    // not as an exception.
    _exit(127);
  }
}

ChildProcess::ChildProcess(ChildProcess&& other) noexcept
    : pid_(other.pid_), group_(other.group_), exitCode_(other.exitCode_) {
  other.pid_ = -1;
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !exitCode_) {
    Stop();
  }
}

std::optional<int> ChildProcess::ExitCode() {
  if (!exitCode_ && pid_ > 0) {
    int status = 0;
    // Once reaped, a pid may be given to another process, so the code is kept and waitpid() is not
    // asked again.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
      exitCode_ = DecodeStatus(status);
    }
  }
  return exitCode_;
}

std::optional<int> ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (!ExitCode() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return exitCode_;
}

void ChildProcess::Stop(std::chrono::milliseconds grace) {
  if (pid_ <= 0) {
    return;
  }
  if (ExitCode()) {
    if (group_) {
      kill(-pid_, SIGKILL);  // what the leader left behind
    }
    return;
  }
  kill(Target(), SIGTERM);
  if (!WaitForExit(grace)) {
    kill(Target(), SIGKILL);
    int status = 0;
    if (waitpid(pid_, &status, 0) == pid_) {
      exitCode_ = DecodeStatus(status);
    }
  }
  if (group_) {
    kill(-pid_, SIGKILL);  // the rest of the group, which the leader did not end
  }
}

CommandResult RunCommand(Command command, std::chrono::milliseconds timeout,
                         const std::filesystem::path& scratchFile) {
  // The child opens its output for appending, so an old file's text would come first in the
  // result.
  std::filesystem::remove(scratchFile);
  command.output = scratchFile;
  CommandResult result;
  {
    ChildProcess child(command);
    const std::optional<int> code = child.WaitForExit(timeout);
    if (code) {
      result.exitCode = *code;
    } else {
      // The exit code stays -1 here, but what was printed until then is still returned.
      child.Stop();
    }
  }
  std::ifstream in(scratchFile, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  result.output = text.str();
  std::filesystem::remove(scratchFile);
  return result;
}

}  // namespace tavorin::support
