// A Wine prefix of one test's own: a copy of a booted template, with one
// wineserver kept alive for the test's whole run and ended with it.
#pragma once

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace tavorin::support {

class WinePrefix {
 public:
  // `workDir` must be empty and is the test's to remove; the prefix lives in it,
  // a copy of `templateDir`, which is booted first when it is not yet
  // (wine_prefix.sh, shared with the shell scripts).
  WinePrefix(const std::filesystem::path& templateDir, const std::filesystem::path& workDir,
             const std::string& display, const std::filesystem::path& transcript);
  ~WinePrefix();
  WinePrefix(const WinePrefix&) = delete;
  WinePrefix& operator=(const WinePrefix&) = delete;

  // The environment every Wine program of this test runs with.
  [[nodiscard]] std::map<std::string, std::string> Environment() const;
  // `wine args...` to its end; also noted in the transcript.
  CommandResult Run(const std::vector<std::string>& args,
                    std::chrono::milliseconds timeout = std::chrono::seconds(60));
  // `wine args...` left running, its output going to `output`.
  ChildProcess Start(const std::vector<std::string>& args, const std::filesystem::path& output,
                     const std::map<std::string, std::string>& extraEnvironment = {}) const;

  [[nodiscard]] const std::filesystem::path& path() const { return prefix_; }

 private:
  void StartServer();
  void Note(const std::string& text) const;

  std::filesystem::path workDir_;
  std::filesystem::path prefix_;
  std::string display_;
  std::filesystem::path transcript_;
  std::unique_ptr<ChildProcess> server_;
  int scratchCount_ = 0;
  std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
};

// How Wine names a Unix path: on drive Z:, with backslashes.
std::string WindowsPathOf(const std::filesystem::path& unixPath);
// The same in double quotation marks, as a command line names a program.
std::string QuotedWindowsPathOf(const std::filesystem::path& unixPath);

}  // namespace tavorin::support
