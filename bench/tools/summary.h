// One program's figures over all of its runs: medians of the per-run rates, the face lags of
// all runs pooled, and the worst change of its GDI and USER object counts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bench {

struct GuiCounts {
  int start = 0;
  int end = 0;
};

struct Summary {
  int runs = 0;        // measuring runs that completed
  int failedRuns = 0;  // runs and launches that wrote an error
  std::optional<double> cpuSecondsPerHour;
  std::optional<double> serverCpuSecondsPerHour;
  std::optional<double> switchesPerSecond;
  std::optional<double> serverSwitchesPerSecond;
  std::optional<double> lagMedianMs;
  std::optional<double> lagP99Ms;
  std::string lagMethod;  // "decoded" or "changed"
  int boundaries = 0;
  int missed = 0;
  std::optional<double> startupWindowMs;
  std::optional<double> startupFaceMs;   // a product's face read back complete
  std::optional<double> startupDrawnMs;  // the first drawing in the first window, for the others
  // The quartiles of the launches' start-up (to complete face, or else to first drawing): how far
  // single launches stray from the median.
  std::optional<double> startupLowMs;
  std::optional<double> startupHighMs;
  int launches = 0;
  // Launched for it alone: a starting clock (its first seconds) and one hidden by its left end cap.
  std::optional<double> startingSwitchesPerSecond;
  std::optional<double> startingServerSwitchesPerSecond;
  std::optional<double> hiddenSwitchesPerSecond;
  std::optional<double> hiddenServerSwitchesPerSecond;
  // Files written by a start with nothing to change, and their names in the last such start.
  std::optional<double> filesWritten;
  std::string filesWrittenNames;
  std::optional<double> peakResidentKib;
  std::optional<double> privateKib;
  std::optional<GuiCounts> gdi;  // the run where the count grew most
  std::optional<GuiCounts> user;
  std::string guiSource;
  std::string watch;  // how the screen was watched: "xdamage" or "polling 1 ms"
};

// Reads `dir`/round-*.txt (measuring runs), `dir`/startup-*.txt (launches), `dir`/hidden-*.txt
// (starting and hidden clocks) and `dir`/writes-*.txt (unchanged starts).
Summary Summarize(const std::filesystem::path& dir);

}  // namespace bench
