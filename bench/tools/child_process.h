// The program under measurement, started by the watcher itself so that start-up is timed from
// the moment of the fork. Ended on destruction: SIGTERM, then SIGKILL if it lingers.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& command);  // throws when fork fails
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  [[nodiscard]] pid_t Pid() const { return pid_; }
  [[nodiscard]] bool Running();
  void Stop();

 private:
  pid_t pid_ = -1;
};

// Runs `command` with /bin/sh and returns what it printed on standard output.
std::string RunForOutput(const std::string& command);

}  // namespace bench
