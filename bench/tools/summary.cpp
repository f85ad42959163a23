/*
 * Condenses a folder of result files into one Summary. ReadAll picks the files of one kind by name
 * prefix and sets failed ones aside; MedianOf then reduces a key to one figure over the rest. Lags
 * are pooled instead, and object counts go through WorstGrowth. A figure that no file provides
 * stays empty rather than becoming zero.
 */
#include "summary.h"

#include "result_file.h"
#include "stats.h"

namespace bench {

namespace {

namespace fs = std::filesystem;

// Adds to `failed` without resetting it, so calls for several prefixes share one count. A folder
// that cannot be opened gives an empty list.
std::vector<Result> ReadAll(const fs::path& dir, const std::string& prefix, int& failed) {
  std::vector<Result> results;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
    if (entry.path().filename().string().rfind(prefix, 0) != 0) continue;
    Result result = Result::Read(entry.path());
    // The mere presence of the key marks a failure, whatever its text, and none of that file's
    // other values are used.
    if (result.Text("error")) {
      ++failed;
    } else {
      results.push_back(std::move(result));
    }
  }
  return results;
}

// `key` of every run that has it, optionally as a rate per `per` seconds of each run's interval.
std::vector<double> ValuesOf(const std::vector<Result>& runs, const std::string& key,
                             std::optional<double> per = std::nullopt) {
  std::vector<double> values;
  for (const Result& run : runs) {
    const auto value = run.Number(key);
    const auto interval = run.Number("interval_s");
    if (!value) continue;
    if (!per) {
      values.push_back(*value);
    } else if (interval && *interval > 0) {
      // With cpu_ns = 5e9, an interval of 100 s and the hourly factor 3.6e-6, this gives 180 CPU
      // seconds per hour. Runs without a positive interval are left out of rates.
      values.push_back(*value / *interval * *per);
    }
  }
  return values;
}

// Each run is turned into a rate before the median is taken, so long and short runs weigh the
// same.
std::optional<double> MedianOf(const std::vector<Result>& runs, const std::string& key,
                               std::optional<double> per = std::nullopt) {
  return Median(ValuesOf(runs, key, per));
}

// The run whose count of `kind` ("gdi" or "user") grew most.
std::optional<GuiCounts> WorstGrowth(const std::vector<Result>& runs, const std::string& kind) {
  std::optional<GuiCounts> worst;
  for (const Result& run : runs) {
    const auto start = run.Number(kind + "_start");
    const auto end = run.Number(kind + "_end");
    if (!start || !end) continue;
    const GuiCounts counts{static_cast<int>(*start), static_cast<int>(*end)};
    // Compares signed growth, so if every count shrank, the smallest drop wins: -2 beats -5. On a
    // tie the run read first stays.
    if (!worst || counts.end - counts.start > worst->end - worst->start) worst = counts;
  }
  return worst;
}

}  // namespace

Summary Summarize(const fs::path& dir) {
  Summary summary;
  // Failures of all four kinds of file end up in failedRuns, while runs and launches count only
  // the files without an error.
  const std::vector<Result> runs = ReadAll(dir, "round-", summary.failedRuns);
  const std::vector<Result> launches = ReadAll(dir, "startup-", summary.failedRuns);
  summary.runs = static_cast<int>(runs.size());
  summary.launches = static_cast<int>(launches.size());

  constexpr double kHour = 3600.0 / 1e9;  // nanoseconds per second -> seconds per hour
  summary.cpuSecondsPerHour = MedianOf(runs, "cpu_ns", kHour);
  summary.serverCpuSecondsPerHour = MedianOf(runs, "server_cpu_ns", kHour);
  summary.switchesPerSecond = MedianOf(runs, "switches", 1.0);
  summary.serverSwitchesPerSecond = MedianOf(runs, "server_switches", 1.0);

  std::vector<double> lags;
  for (const Result& run : runs) {
    const std::vector<double> each = run.Numbers("lags_ms");
    // Single lags are pooled, so a run with more boundaries weighs more and the 99th percentile
    // can show rare late seconds.
    lags.insert(lags.end(), each.begin(), each.end());
    // A run without these counts adds nothing to the totals.
    summary.boundaries += static_cast<int>(run.Number("boundaries").value_or(0));
    summary.missed += static_cast<int>(run.Number("missed").value_or(0));
    // These texts are not combined: a later run that has one replaces the earlier text, so the
    // runs in a folder should share the same method and source.
    if (const auto method = run.Text("lag_method")) summary.lagMethod = *method;
    if (const auto source = run.Text("gui_source")) summary.guiSource = *source;
    if (const auto watch = run.Text("watch")) summary.watch = *watch;
  }
  summary.lagMedianMs = Median(lags);
  summary.lagP99Ms = Percentile(lags, 99);

  summary.startupWindowMs = MedianOf(launches, "startup_window_ms");
  summary.startupFaceMs = MedianOf(launches, "startup_face_ms");
  summary.startupDrawnMs = MedianOf(launches, "startup_drawn_ms");
  // The choice is made once for all launches, so times to a complete face are not mixed with times
  // to a first drawing. One launch with a face time is enough to select that key.
  const std::vector<double> startups =
      ValuesOf(launches, summary.startupFaceMs ? "startup_face_ms" : "startup_drawn_ms");
  // The quartiles are nearest-rank values: with ten launches, the 3rd and the 8th smallest times.
  summary.startupLowMs = Percentile(startups, 25);
  summary.startupHighMs = Percentile(startups, 75);
  const std::vector<Result> hidden = ReadAll(dir, "hidden-", summary.failedRuns);
  // These values are stored as rates per second already, so no factor is passed.
  summary.startingSwitchesPerSecond = MedianOf(hidden, "starting_switches_per_s");
  summary.startingServerSwitchesPerSecond = MedianOf(hidden, "starting_server_switches_per_s");
  summary.hiddenSwitchesPerSecond = MedianOf(hidden, "hidden_switches_per_s");
  summary.hiddenServerSwitchesPerSecond = MedianOf(hidden, "hidden_server_switches_per_s");
  const std::vector<Result> writes = ReadAll(dir, "writes-", summary.failedRuns);
  summary.filesWritten = MedianOf(writes, "files_written");
  for (const Result& start : writes) {
    // Each file replaces the names, and one that lists none leaves them empty.
    summary.filesWrittenNames = start.Text("files_written_names").value_or("");
  }
  // Memory and object counts come from the measuring runs, not from the launches.
  summary.peakResidentKib = MedianOf(runs, "peak_kib");
  summary.privateKib = MedianOf(runs, "private_kib");
  summary.gdi = WorstGrowth(runs, "gdi");
  summary.user = WorstGrowth(runs, "user");
  return summary;
}

}  // namespace bench
