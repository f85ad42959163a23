/*
 * Samples a process through the text files under /proc. SampleCpu adds up its threads,
 * SampleMemory reads the process as a whole, and both return nothing when the process cannot be
 * read.
 */
#include "proc_stats.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

namespace {

namespace fs = std::filesystem;

// The number after "name:" in a /proc file of "name: value" lines, summed over repeats.
std::optional<std::int64_t> Field(const fs::path& file, const std::string& name) {
  std::ifstream in(file);
  std::optional<std::int64_t> total;
  for (std::string line; std::getline(in, line);) {
    // The name must start the line, or "voluntary_ctxt_switches" would also match the nonvoluntary
    // line.
    if (line.rfind(name + ":", 0) == 0) {
      // stoll skips the blanks before the number and stops at a unit such as kB.
      total = total.value_or(0) + std::stoll(line.substr(name.size() + 1));
    }
  }
  return total;
}

}  // namespace

std::optional<CpuSample> SampleCpu(pid_t pid) {
  const fs::path tasks = fs::path("/proc") / std::to_string(pid) / "task";
  std::error_code error;
  fs::directory_iterator entries(tasks, error);
  if (error) return std::nullopt;
  CpuSample sample;
  for (const fs::directory_entry& task : entries) {
    std::ifstream schedstat(task.path() / "schedstat");
    std::int64_t onCpu = 0;
    if (!(schedstat >> onCpu)) continue;  // the thread just ended
    const auto voluntary = Field(task.path() / "status", "voluntary_ctxt_switches");
    const auto involuntary = Field(task.path() / "status", "nonvoluntary_ctxt_switches");
    // A thread may end between these reads. Nothing is added until all its values are there, so
    // time and switches cover the same threads.
    if (!voluntary || !involuntary) continue;
    sample.cpuNanos += onCpu;
    sample.switches += *voluntary + *involuntary;
  }
  return sample;
}

std::optional<MemorySample> SampleMemory(pid_t pid) {
  const fs::path process = fs::path("/proc") / std::to_string(pid);
  const auto peak = Field(process / "status", "VmHWM");
  const auto clean = Field(process / "smaps_rollup", "Private_Clean");
  const auto dirty = Field(process / "smaps_rollup", "Private_Dirty");
  // A partial sample is not returned: one absent field drops the whole of it.
  if (!peak || !clean || !dirty) return std::nullopt;
  return MemorySample{*peak, *clean + *dirty};
}

}  // namespace bench
