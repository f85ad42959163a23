// bench_run: measures one program on the current X display, from outside, as its user would see
// it. Starts the program and times its start-up; then, after it settled, watches its face and
// samples its CPU time, context switches and memory over a window of time. Writes one result file.
//
//   bench_run --out FILE [--faces ASSETS-DIR] [--startup-only] [--settle S] [--seconds N]
//             [--server-pid PID] [--probe SHELL-COMMAND] [--count-writes DIR] -- COMMAND [ARGS...]
//   bench_run --out FILE --faces ASSETS-DIR --hidden N [--server-pid PID] -- COMMAND [ARGS...]
//   bench_run --out FILE --idle [--settle S] [--seconds N] --server-pid PID
//   bench_run --out FILE --process-only [--settle S] [--seconds N] -- COMMAND [ARGS...]
//
// --idle starts nothing and samples only the wineserver: what a Wine prefix costs by itself.
// --process-only samples the program's CPU time, context switches and memory and looks at no
// screen: for a program on a display bench_run cannot watch (the Wayland clock on sway).
// --hidden samples the context switches of a starting clock (N seconds from its first complete
// face), then presses the face's left end cap and samples them again while it is hidden, N seconds.
// --count-writes tells which files below DIR the program wrote from its launch until 2 s after its
// first complete window.
// With --faces the face is the product's and is read back digit by digit; without, any change of
// the first window's pixels counts as a new second.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "clock.h"
#include "core/face_layout.h"
#include "face_lag.h"
#include "file_writes.h"
#include "proc_stats.h"
#include "result_file.h"
#include "screen.h"
#include "support/child_process.h"
#include "support/face_reader.h"
#include "support/probe.h"
#include "support/temp_dir.h"
#include "support/x_display.h"

namespace bench {

namespace {

using tavorin::support::FaceReader;
using tavorin::support::ScreenPoint;

constexpr Nanos kStartupTimeout = 30 * kNanosPerSecond;
constexpr Nanos kQuietAfterProbe = 2 * kNanosPerSecond;
constexpr Nanos kGrace = 1500 * kNanosPerMs;  // for the window's last second to show
// Writes at start-up all happen before the first face; this is a margin for late ones.
constexpr Nanos kWritesSettle = 2 * kNanosPerSecond;
// Between a press and the next sample, for the program to act on it.
constexpr Nanos kAfterPress = 500 * kNanosPerMs;

struct Options {
  std::filesystem::path out;
  std::optional<std::filesystem::path> faces;
  bool startupOnly = false;
  bool idle = false;
  bool processOnly = false;
  double settleSeconds = 15;
  double seconds = 60;
  double hiddenSeconds = 0;
  std::optional<std::filesystem::path> countWrites;
  pid_t serverPid = 0;
  std::string probe;
  std::vector<std::string> command;
};

Options Parse(int argc, char** argv) {
  Options options;
  int at = 1;
  const auto value = [&](const char* name) -> std::string {
    if (at + 1 >= argc) throw std::runtime_error(std::string(name) + " needs a value");
    return argv[++at];
  };
  for (; at < argc; ++at) {
    const std::string arg = argv[at];
    if (arg == "--") {
      options.command.assign(argv + at + 1, argv + argc);
      break;
    }
    if (arg == "--out") {
      options.out = value("--out");
    } else if (arg == "--faces") {
      options.faces = value("--faces");
    } else if (arg == "--startup-only") {
      options.startupOnly = true;
    } else if (arg == "--process-only") {
      options.processOnly = true;
    } else if (arg == "--idle") {
      options.idle = true;
    } else if (arg == "--settle") {
      options.settleSeconds = std::stod(value("--settle"));
    } else if (arg == "--seconds") {
      options.seconds = std::stod(value("--seconds"));
    } else if (arg == "--hidden") {
      options.hiddenSeconds = std::stod(value("--hidden"));
    } else if (arg == "--count-writes") {
      options.countWrites = value("--count-writes");
    } else if (arg == "--server-pid") {
      options.serverPid = std::stoi(value("--server-pid"));
    } else if (arg == "--probe") {
      options.probe = value("--probe");
    } else {
      throw std::runtime_error("unknown option " + arg);
    }
  }
  if (options.out.empty() || (options.command.empty() != options.idle) ||
      (options.idle && options.serverPid <= 0) || (options.hiddenSeconds > 0 && !options.faces)) {
    throw std::runtime_error("usage: bench_run --out FILE [options] -- COMMAND [ARGS...]");
  }
  return options;
}

Nanos Seconds(double seconds) { return static_cast<Nanos>(seconds * kNanosPerSecond); }

double Ms(Nanos nanos) { return static_cast<double>(nanos) / kNanosPerMs; }

Rect Offset(Rect area, const Rect& by) {
  return Rect{area.x + by.x, area.y + by.y, area.width, area.height};
}

// Keeps the X connection drained until `deadline`.
void Idle(Screen& screen, Nanos deadline) {
  while (screen.WaitForDrawing(deadline)) {
  }
}

// Runs the probe's gui command and records its gdi, user and source answers under `when`. Its
// output goes through a file: Wine may leave helpers behind that would hold a pipe open.
void Probe(const std::string& command, const std::string& when, Result& result) {
  if (command.empty()) return;
  const tavorin::support::TempDir scratch("bench-probe");
  const tavorin::support::CommandResult answer = tavorin::support::RunCommand(
      {{"/bin/sh", "-c", command}, {}, {}}, std::chrono::seconds(60), scratch.path() / "answer");
  for (const auto& [key, value] : tavorin::support::ParseKeyValues(answer.output)) {
    if (key == "gdi" || key == "user") result.Set(std::string(key).append("_").append(when), value);
    if (key == "source") result.Set("gui_source", value);
  }
}

// Waits for the first window, and for a face reader for the first complete face, otherwise for
// the first drawing once the window is there: a clock that fills its face in one paint (the
// floors, xclock) is complete then, which is what the product's complete face is set against.
// Both are timed at the report of the drawing, before the watcher reads anything back, so that
// reading and decoding the face count against neither.
bool TimeStartup(Screen& screen, const FaceReader* reader, Nanos launched, Result& result) {
  const Nanos deadline = launched + kStartupTimeout;
  while (screen.WaitForDrawing(deadline)) {
    const Nanos drawn = MonotonicNow();
    const std::optional<Rect> window = screen.FirstWindowArea();
    if (!window) continue;
    if (!result.Text("startup_window_ms")) {
      result.Set("startup_window_ms", Ms(*screen.FirstWindowMappedAt() - launched));
    }
    if (reader == nullptr) {
      result.Set("startup_drawn_ms", Ms(drawn - launched));
      return true;
    }
    if (reader->Complete(screen.Capture(Offset(FaceReader::FaceArea(), *window)), {0, 0})) {
      result.Set("startup_face_ms", Ms(drawn - launched));
      return true;
    }
  }
  return false;
}

LagSummary WatchDecoded(Screen& screen, const FaceReader& reader, const Rect& window,
                        Nanos wallStart, Nanos wallEnd, Nanos deadline) {
  const Rect seconds = Offset(FaceReader::SecondsArea(), window);
  // Where the face's corner lies relative to the capture of the seconds cells.
  const ScreenPoint face{-FaceReader::SecondsArea().x, -FaceReader::SecondsArea().y};
  DecodedLag lag(wallStart, wallEnd);
  const auto read = [&] {
    const Image capture = screen.Capture(seconds);
    const Nanos when = WallNow();
    if (const std::optional<int> second = reader.Seconds(capture, face)) lag.Showed(*second, when);
  };
  read();
  while (screen.WaitForDrawing(deadline)) read();
  return lag.Finish();
}

LagSummary WatchChanges(Screen& screen, const Rect& window, Nanos wallStart, Nanos wallEnd,
                        Nanos deadline) {
  ChangedLag lag(wallStart, wallEnd);
  Image shown = screen.Capture(window);
  while (screen.WaitForDrawing(deadline)) {
    Image capture = screen.Capture(window);
    const Nanos when = WallNow();
    if (capture != shown) {
      lag.Changed(when);
      shown = std::move(capture);
    }
  }
  return lag.Finish();
}

void RecordCpu(const std::string& prefix, const CpuSample& before, const CpuSample& after,
               Result& result) {
  result.Set(prefix + "cpu_ns", static_cast<double>(after.cpuNanos - before.cpuNanos));
  result.Set(prefix + "switches", static_cast<double>(after.switches - before.switches));
}

void RecordLag(const LagSummary& lag, Result& result) {
  std::ostringstream lags;
  lags.precision(4);
  lags << std::fixed;
  for (const Nanos each : lag.lags) lags << Ms(each) << ' ';
  result.Set("lags_ms", lags.str());
  result.Set("boundaries", lag.boundaries);
  result.Set("missed", lag.missed);
  result.Set("skipped", lag.skipped);
}

// Context switches per second of the program (and its wineserver) from now for `seconds`.
bool SampleSwitches(const Options& options, pid_t pid, const std::string& prefix, Result& result) {
  const auto before = SampleCpu(pid);
  const auto serverBefore = options.serverPid > 0 ? SampleCpu(options.serverPid) : std::nullopt;
  const Nanos start = MonotonicNow();
  SleepUntil(start + Seconds(options.hiddenSeconds));
  const auto after = SampleCpu(pid);
  const auto serverAfter = options.serverPid > 0 ? SampleCpu(options.serverPid) : std::nullopt;
  const double interval = static_cast<double>(MonotonicNow() - start) / kNanosPerSecond;
  if (!before || !after) return false;
  result.Set(prefix + "switches_per_s",
             static_cast<double>(after->switches - before->switches) / interval);
  if (serverBefore && serverAfter) {
    result.Set(prefix + "server_switches_per_s",
               static_cast<double>(serverAfter->switches - serverBefore->switches) / interval);
  }
  return true;
}

// A starting clock, then the same clock hidden by a press on its left end cap. The pointer
// rests far from the face before and after the press: over it, a tooltip would poll it.
bool SampleStartingAndHidden(const Options& options, pid_t pid, const Rect& window,
                             Result& result) {
  const char* display = std::getenv("DISPLAY");
  tavorin::support::XDisplay pointer(display != nullptr ? display : "");
  const Image screen = pointer.Screenshot();
  const ScreenPoint away{screen.width - 1, screen.height - 1};
  pointer.MoveTo(away);
  SleepUntil(MonotonicNow() + kAfterPress);
  if (!SampleSwitches(options, pid, "starting_", result)) return false;
  const tavorin::FaceCell& hide = tavorin::CellByIndex(tavorin::kHideCell);
  pointer.Click(
      ScreenPoint{window.x + hide.left + hide.width / 2, window.y + tavorin::kFaceHeight / 2},
      tavorin::support::XDisplay::kLeftButton);
  pointer.MoveTo(away);
  SleepUntil(MonotonicNow() + kAfterPress);
  return SampleSwitches(options, pid, "hidden_", result);
}

// Which files below `folder` changed since `before`, into the result.
void RecordWrites(const std::filesystem::path& folder, const FolderState& before, Result& result) {
  const std::vector<std::string> written = WrittenFiles(before, ReadFolderState(folder));
  result.Set("files_written", static_cast<double>(written.size()));
  std::string names;
  for (const std::string& name : written) names += name + ' ';
  result.Set("files_written_names", names);
}

int RunIdle(const Options& options) {
  const Nanos start = MonotonicNow() + Seconds(options.settleSeconds);
  SleepUntil(start);
  const auto before = SampleCpu(options.serverPid);
  SleepUntil(start + Seconds(options.seconds) + kGrace);
  const auto after = SampleCpu(options.serverPid);
  const Nanos end = MonotonicNow();
  Result result;
  if (!before || !after) {
    result.Set("error", "the wineserver went away");
  } else {
    result.Set("interval_s", static_cast<double>(end - start) / kNanosPerSecond);
    RecordCpu("server_", *before, *after, result);
  }
  result.Write(options.out);
  return before && after ? 0 : 1;
}

int RunProcessOnly(const Options& options) {
  tavorin::support::ChildProcess program({options.command, {}, "/dev/stderr"});
  const Nanos start = MonotonicNow() + Seconds(options.settleSeconds);
  SleepUntil(start);
  const auto before = SampleCpu(program.pid());
  SleepUntil(start + Seconds(options.seconds));
  const auto after = SampleCpu(program.pid());
  const auto memory = SampleMemory(program.pid());
  const Nanos end = MonotonicNow();
  Result result;
  if (program.ExitCode() || !before || !after || !memory) {
    result.Set("error", "the program ended during the run");
    result.Write(options.out);
    return 1;
  }
  result.Set("interval_s", static_cast<double>(end - start) / kNanosPerSecond);
  RecordCpu("", *before, *after, result);
  result.Set("peak_kib", static_cast<double>(memory->peakResidentKib));
  result.Set("private_kib", static_cast<double>(memory->privateKib));
  result.Write(options.out);
  return 0;
}

int Run(const Options& options) {
  if (options.idle) return RunIdle(options);
  if (options.processOnly) return RunProcessOnly(options);
  Screen screen;
  std::optional<FaceReader> reader;
  if (options.faces) reader.emplace(*options.faces);
  Result result;
  result.Set("watch", screen.Method());
  result.Set("lag_method", reader ? "decoded" : "changed");

  const FolderState folderBefore =
      options.countWrites ? ReadFolderState(*options.countWrites) : FolderState{};
  const Nanos launched = MonotonicNow();
  // Its output goes where bench_run's own errors go.
  tavorin::support::ChildProcess program({options.command, {}, "/dev/stderr"});
  const bool started = TimeStartup(screen, reader ? &*reader : nullptr, launched, result);
  const auto fail = [&](const std::string& why) {
    result.Set("error", why);
    result.Write(options.out);
    std::fprintf(stderr, "bench_run: %s\n", why.c_str());
    return 1;
  };
  if (!started) return fail("no complete first window within 30 s");
  if (options.countWrites) {
    Idle(screen, MonotonicNow() + kWritesSettle);
    RecordWrites(*options.countWrites, folderBefore, result);
  }
  if (options.hiddenSeconds > 0) {
    const std::optional<Rect> window = screen.FirstWindowArea();
    if (!window || !SampleStartingAndHidden(options, program.pid(), *window, result)) {
      return fail("the program's window or process went away");
    }
  }
  if (options.startupOnly || options.hiddenSeconds > 0) {
    result.Write(options.out);
    return 0;
  }

  Idle(screen, launched + Seconds(options.settleSeconds));
  Probe(options.probe, "start", result);
  Idle(screen, MonotonicNow() + (options.probe.empty() ? 0 : kQuietAfterProbe));

  const std::optional<Rect> window = screen.FirstWindowArea();
  const auto cpuBefore = SampleCpu(program.pid());
  const auto serverBefore = options.serverPid > 0 ? SampleCpu(options.serverPid) : std::nullopt;
  const Nanos monotonicStart = MonotonicNow();
  const Nanos wallStart = WallNow();
  const Nanos wallEnd = wallStart + Seconds(options.seconds);
  const Nanos deadline = monotonicStart + Seconds(options.seconds) + kGrace;
  if (!window || !cpuBefore) return fail("the program's window or process went away");
  const LagSummary lag = reader
                             ? WatchDecoded(screen, *reader, *window, wallStart, wallEnd, deadline)
                             : WatchChanges(screen, *window, wallStart, wallEnd, deadline);
  const auto cpuAfter = SampleCpu(program.pid());
  const auto serverAfter = options.serverPid > 0 ? SampleCpu(options.serverPid) : std::nullopt;
  const Nanos monotonicEnd = MonotonicNow();
  const auto memory = SampleMemory(program.pid());
  if (program.ExitCode() || !cpuAfter || !memory) return fail("the program ended during the run");

  result.Set("interval_s", static_cast<double>(monotonicEnd - monotonicStart) / kNanosPerSecond);
  RecordCpu("", *cpuBefore, *cpuAfter, result);
  if (serverBefore && serverAfter) RecordCpu("server_", *serverBefore, *serverAfter, result);
  result.Set("peak_kib", static_cast<double>(memory->peakResidentKib));
  result.Set("private_kib", static_cast<double>(memory->privateKib));
  RecordLag(lag, result);
  Probe(options.probe, "end", result);
  result.Write(options.out);
  return 0;
}

}  // namespace

}  // namespace bench

int main(int argc, char** argv) {
  try {
    return bench::Run(bench::Parse(argc, argv));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_run: %s\n", error.what());
    return 2;
  }
}
