// What Linux knows about a process: CPU time and context switches summed over its live threads,
// and its memory. Threads that end between two samples take their share with them.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <optional>

namespace bench {

struct CpuSample {
  std::int64_t cpuNanos = 0;  // /proc/PID/task/*/schedstat, first field
  std::int64_t switches = 0;  // voluntary + involuntary, /proc/PID/task/*/status
};

struct MemorySample {
  std::int64_t peakResidentKib = 0;  // VmHWM
  std::int64_t privateKib = 0;       // Private_Clean + Private_Dirty of smaps_rollup
};

std::optional<CpuSample> SampleCpu(pid_t pid);
std::optional<MemorySample> SampleMemory(pid_t pid);

}  // namespace bench
