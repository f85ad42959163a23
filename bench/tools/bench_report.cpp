// bench_report: prints the benchmark's one table from the result files bench_run wrote, every
// program side by side, with PASS or MISS for each target the product has to meet.
//
//   bench_report --results DIR --exe TAVORIN-EXE [--note LINE]...
//
// DIR holds one folder per program (tavorin, floor, naive, xclock, and idle: a Wine prefix with
// no program, whose wineserver shows what every prefix costs by itself), and linux: the Linux
// clock, which gets a table of its own against qtfloor (a minimal Qt 6 clock) and xclock.
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "summary.h"

namespace bench {

namespace {

// The tables print their targets as separate text, such as "<= 1.3x floor", so a limit changed
// here has to be changed there too.
constexpr double kMaxOverFloor = 1.3;
// The product's figure times this must not exceed the naive clock's.
constexpr double kMinBelowNaive = 30.0;
constexpr double kMaxLagMedianMs = 5.0;
constexpr double kMaxLagP99Ms = 20.0;
constexpr double kMaxStartupOverFloor = 1.2;
// 400 x 1024 = 409600 bytes; a program of exactly that size misses the target.
constexpr long long kMaxExeBytes = 400LL * 1024;
// A starting or hidden clock against itself shown, the margin of a noisy 8 s sample.
constexpr double kMaxOverShown = 1.2;
// The Linux clock, against xclock.
constexpr double kLinuxMaxOverXclock = 1.2;
constexpr double kLinuxMaxLagMedianMs = 2.0;
constexpr double kLinuxMaxLagP99Ms = 10.0;
// In KiB, as the resident figures are: 40 x 1024 = 40960 KiB, or 40 MiB.
constexpr double kLinuxMaxResidentKib = 40.0 * 1024;

// Run fills these by position, so the order of the members has to match the order of the folders
// there.
struct Programs {
  Summary tavorin;
  Summary floor;
  Summary naive;
  Summary xclock;
  Summary idle;
};

using Figure = std::optional<double> Summary::*;

// A missing figure becomes "n/a" rather than 0, so that it can't be taken for a measurement. Plain
// doubles convert to the optional, which lets the same function format ratios.
std::string Format(std::optional<double> value, int decimals) {
  if (!value) return "n/a";
  char text[32];
  std::snprintf(text, sizeof(text), "%.*f", decimals, *value);
  return text;
}

// Counts at the start and end of a run, as in "12 -> 12".
std::string Counts(const std::optional<GuiCounts>& counts) {
  if (!counts) return "n/a";
  return std::to_string(counts->start) + " -> " + std::to_string(counts->end);
}

// The detail follows after two spaces; an empty one leaves the bare word.
std::string Verdict(bool pass, const std::string& detail = "") {
  return std::string(pass ? "PASS" : "MISS") + (detail.empty() ? "" : "  " + detail);
}

// At most 1.3x the floor's and at least 30x below the naive clock's. The floor's own distance
// from the naive clock is shown beside, so that a target no Wine program can meet stands out.
std::string AgainstFloorAndNaive(std::optional<double> product, std::optional<double> floor,
                                 std::optional<double> naive) {
  // Without all three figures there is no verdict, neither PASS nor MISS.
  if (!product || !floor || !naive) return "n/a";
  // Both halves must hold. With product 1.2, floor 1.0 and naive 40, 1.2 <= 1.3 and 1.2 x 30 = 36
  // <= 40, so the text is "PASS  1.20x floor, naive/33 (floor: naive/40)".
  const bool pass = *product <= kMaxOverFloor * *floor && *product * kMinBelowNaive <= *naive;
  const auto below = [&](double value) {
    // A figure of zero can't divide the naive clock's, so it is shown as "0".
    return value > 0 ? "naive/" + Format(*naive / value, 0) : std::string("0");
  };
  const std::string overFloor = *floor > 0 ? Format(*product / *floor, 2) + "x floor" : "";
  return Verdict(pass, overFloor + ", " + below(*product) + " (floor: " + below(*floor) + ")");
}

// A starting or hidden clock against the same clock shown: it should wake no more often.
std::string AgainstShown(std::optional<double> value, std::optional<double> shown) {
  if (!value || !shown) return "n/a";
  // With 10 switches/s shown, 11 pass as "1.10x shown". With none shown only zero passes, and the
  // ratio is left out because it would divide by zero.
  return Verdict(*value <= kMaxOverShown * *shown,
                 *shown > 0 ? Format(*value / *shown, 2) + "x shown" : "");
}

// A product's complete face against its floor's first drawing: the same moment, the first
// whole face on the screen, for a clock that draws its face in one paint.
std::string AgainstStartup(std::optional<double> face, std::optional<double> floorDrawn,
                           const std::string& floor) {
  // A floor time of zero or less gives no usable ratio, so it counts as not measured.
  if (!face || !floorDrawn || *floorDrawn <= 0) return "n/a";
  // 110 ms against a floor of 100 ms gives "1.10x" and passes. `floor` is only the label behind
  // the ratio, since the two tables compare with different floors.
  return Verdict(*face <= kMaxStartupOverFloor * *floorDrawn,
                 Format(*face / *floorDrawn, 2) + "x " + floor);
}

// Both ends are needed for a range such as "180-220"; with one missing the whole cell is "n/a".
std::string Quartiles(const Summary& summary) {
  if (!summary.startupLowMs || !summary.startupHighMs) return "n/a";
  return Format(summary.startupLowMs, 0) + "-" + Format(summary.startupHighMs, 0);
}

std::string Below(std::optional<double> value, double limit) {
  if (!value) return "n/a";
  // Strictly below: a value equal to the limit is a MISS, while the ratio targets accept equality.
  return Verdict(*value < limit);
}

// `kind` picks the GDI or the USER counts. Only growth fails: 12 -> 12 and 12 -> 11 pass, 12 -> 13
// misses.
std::string Flat(const Summary& product, const std::optional<GuiCounts> Summary::*kind) {
  const auto& counts = product.*kind;
  if (!counts) return "n/a";
  return Verdict(counts->end <= counts->start);
}

// Prints the five-column table straight to standard output, so rows appear in the order of the
// calls and the heading comes out as soon as the object is built.
class Table {
 public:
  explicit Table(const Programs& programs) : programs_(programs) {
    Row("figure", {"tavorin", "floor", "naive", "xclock", "no program"}, "target (tavorin)",
        "result");
  }

  void Row(const std::string& figure, const std::vector<std::string>& cells,
           const std::string& target = "", const std::string& result = "") {
    std::printf("%-40s", figure.c_str());
    for (const std::string& cell : cells) std::printf(" %11s", cell.c_str());
    // Empty cells fill up to five columns, so that target and result stay aligned: a row with the
    // product's figure alone gets four blanks. More than five cells would push them out of line.
    for (std::size_t i = cells.size(); i < 5; ++i) std::printf(" %11s", "");
    std::printf("  %-28s %s\n", target.c_str(), result.c_str());
  }

  // A figure every program has, the idle prefix only where `withIdle`.
  void Figures(const std::string& figure, Figure member, int decimals, bool withIdle,
               const std::string& target = "", const std::string& result = "") {
    // `member` names one field of Summary, read here from each program's summary in the heading's
    // order. Without `withIdle` the last cell is blank instead of "n/a", since the figure doesn't
    // apply there.
    const Programs& p = programs_;
    Row(figure,
        {Format(p.tavorin.*member, decimals), Format(p.floor.*member, decimals),
         Format(p.naive.*member, decimals), Format(p.xclock.*member, decimals),
         withIdle ? Format(p.idle.*member, decimals) : ""},
        target, result);
  }

 private:
  // Held by reference, so the programs must outlive the table.
  const Programs& programs_;
};

// Lags read by change of pixels rather than decoded digits are marked with a star.
std::string Lag(const Summary& summary, std::optional<double> Summary::*member) {
  // The star goes on real values only; "n/a" stays bare.
  const std::string value = Format(summary.*member, 2);
  return summary.lagMethod == "changed" && value != "n/a" ? value + "*" : value;
}

std::string Missed(const Summary& summary) {
  // Without runs there is nothing to count, and "0/0" would read like a perfect result.
  if (summary.runs == 0) return "n/a";
  return std::to_string(summary.missed) + "/" + std::to_string(summary.boundaries);
}

long long FileSize(const std::filesystem::path& path) {
  // The word struct is needed because stat is also the name of the function called below.
  struct stat info {};
  // The exception travels up to main, which prints it and exits with 2.
  if (stat(path.c_str(), &info) != 0) throw std::runtime_error("no file " + path.string());
  return static_cast<long long>(info.st_size);
}

// Prints the Wine programs' table. The verdicts concern the product alone; the other columns are
// there for comparison.
void Print(const Programs& p, const std::filesystem::path& exe) {
  Table table(p);
  // The text of the limits that AgainstFloorAndNaive applies, shared by the four rows on CPU and
  // wake-ups.
  const std::string vsFloorNaive = "<= 1.3x floor, <= naive/30";
  // The program's own process has no counterpart in the idle prefix, so `withIdle` is false here
  // and true in the wineserver rows.
  table.Figures("CPU, program (s per hour)", &Summary::cpuSecondsPerHour, 2, false, vsFloorNaive,
                AgainstFloorAndNaive(p.tavorin.cpuSecondsPerHour, p.floor.cpuSecondsPerHour,
                                     p.naive.cpuSecondsPerHour));
  table.Figures(
      "CPU, its wineserver (s per hour)", &Summary::serverCpuSecondsPerHour, 2, true, vsFloorNaive,
      AgainstFloorAndNaive(p.tavorin.serverCpuSecondsPerHour, p.floor.serverCpuSecondsPerHour,
                           p.naive.serverCpuSecondsPerHour));
  table.Figures("wake-ups, program (switches/s)", &Summary::switchesPerSecond, 1, false,
                vsFloorNaive,
                AgainstFloorAndNaive(p.tavorin.switchesPerSecond, p.floor.switchesPerSecond,
                                     p.naive.switchesPerSecond));
  table.Figures(
      "wake-ups, its wineserver (switches/s)", &Summary::serverSwitchesPerSecond, 1, true,
      vsFloorNaive,
      AgainstFloorAndNaive(p.tavorin.serverSwitchesPerSecond, p.floor.serverSwitchesPerSecond,
                           p.naive.serverSwitchesPerSecond));
  // The product is measured against itself in this row and the next two: a single cell, with its
  // own figure while shown as the yardstick.
  table.Row("wake-ups, first seconds (switches/s)",
            {Format(p.tavorin.startingSwitchesPerSecond, 1)}, "<= 1.2x shown",
            AgainstShown(p.tavorin.startingSwitchesPerSecond, p.tavorin.switchesPerSecond));
  table.Row("wake-ups, hidden (switches/s)", {Format(p.tavorin.hiddenSwitchesPerSecond, 1)},
            "<= 1.2x shown",
            AgainstShown(p.tavorin.hiddenSwitchesPerSecond, p.tavorin.switchesPerSecond));
  // A hidden clock's wineserver is compared with the wineserver of the shown clock, not with the
  // program's own wake-ups.
  table.Row(
      "wake-ups, hidden, its wineserver", {Format(p.tavorin.hiddenServerSwitchesPerSecond, 1)},
      "<= 1.2x shown",
      AgainstShown(p.tavorin.hiddenServerSwitchesPerSecond, p.tavorin.serverSwitchesPerSecond));
  // Lag only adds the star for display; the verdict works on the unrounded figure, so 4.999 prints
  // as 5.00 and still passes.
  table.Row("face lag, median (ms)",
            {Lag(p.tavorin, &Summary::lagMedianMs), Lag(p.floor, &Summary::lagMedianMs),
             Lag(p.naive, &Summary::lagMedianMs), Lag(p.xclock, &Summary::lagMedianMs)},
            "< 5", Below(p.tavorin.lagMedianMs, kMaxLagMedianMs));
  table.Row("face lag, 99th percentile (ms)",
            {Lag(p.tavorin, &Summary::lagP99Ms), Lag(p.floor, &Summary::lagP99Ms),
             Lag(p.naive, &Summary::lagP99Ms), Lag(p.xclock, &Summary::lagP99Ms)},
            "< 20", Below(p.tavorin.lagP99Ms, kMaxLagP99Ms));
  table.Row("seconds never shown / seconds",
            {Missed(p.tavorin), Missed(p.floor), Missed(p.naive), Missed(p.xclock)});
  table.Figures("start-up to first window (ms)", &Summary::startupWindowMs, 0, false);
  table.Figures("start-up to first drawing (ms)", &Summary::startupDrawnMs, 0, false);
  // The floor's side of this ratio comes from the row above, its first drawing, not from the
  // floor's cell in this row.
  table.Figures("start-up to complete face (ms)", &Summary::startupFaceMs, 0, false,
                "<= 1.2x floor's first drawing",
                AgainstStartup(p.tavorin.startupFaceMs, p.floor.startupDrawnMs, "floor"));
  table.Row("start-up quartiles, each launch (ms)",
            {Quartiles(p.tavorin), Quartiles(p.floor), Quartiles(p.naive), Quartiles(p.xclock)});
  table.Figures("peak resident, VmHWM (KiB)", &Summary::peakResidentKib, 0, false);
  table.Figures("private memory (KiB)", &Summary::privateKib, 0, false);
  // The xclock cell is a fixed "n/a", whatever its summary holds.
  table.Row("GDI objects, start -> end",
            {Counts(p.tavorin.gdi), Counts(p.floor.gdi), Counts(p.naive.gdi), "n/a"}, "no growth",
            Flat(p.tavorin, &Summary::gdi));
  table.Row("USER objects, start -> end",
            {Counts(p.tavorin.user), Counts(p.floor.user), Counts(p.naive.user), "n/a"},
            "no growth", Flat(p.tavorin, &Summary::user));
  const long long size = FileSize(exe);
  // The size is printed in whole bytes and compared in bytes, so no rounding affects the verdict.
  table.Row("tavorin.exe size (bytes)", {std::to_string(size)}, "< 400 KiB (409600)",
            Verdict(size < kMaxExeBytes));
}

// The Linux clock's own table: it needs no Wine, so its peers are the Qt floor and xclock.
void PrintLinux(const Summary& ours, const Summary& qtFloor, const Summary& xclock) {
  // Three figure columns instead of the Table class's five, with widths of their own; the heading
  // below goes through the same lambda to stay aligned.
  const auto row = [](const std::string& figure, const std::string& mine, const std::string& floor,
                      const std::string& peer, const std::string& target,
                      const std::string& result) {
    std::printf("%-40s %11s %11s %11s  %-30s %s\n", figure.c_str(), mine.c_str(), floor.c_str(),
                peer.c_str(), target.c_str(), result.c_str());
  };
  // Equality passes, as with the other ratio targets. If the peer's figure is zero, only zero
  // passes and no ratio is printed.
  const auto againstXclock = [](std::optional<double> mine, std::optional<double> peer) {
    if (!mine || !peer) return std::string("n/a");
    const bool pass = *mine <= kLinuxMaxOverXclock * *peer;
    return Verdict(pass, *peer > 0 ? Format(*mine / *peer, 2) + "x xclock" : "");
  };
  std::printf("\n");
  row("figure", "linux", "qt floor", "xclock", "target (linux)", "result");
  row("CPU, program (s per hour)", Format(ours.cpuSecondsPerHour, 2),
      Format(qtFloor.cpuSecondsPerHour, 2), Format(xclock.cpuSecondsPerHour, 2), "<= 1.2x xclock",
      againstXclock(ours.cpuSecondsPerHour, xclock.cpuSecondsPerHour));
  row("wake-ups, program (switches/s)", Format(ours.switchesPerSecond, 1),
      Format(qtFloor.switchesPerSecond, 1), Format(xclock.switchesPerSecond, 1), "<= 1.2x xclock",
      againstXclock(ours.switchesPerSecond, xclock.switchesPerSecond));
  // Starting and hidden wake-ups are held against this clock's own shown figure, so the peers'
  // cells stay empty.
  row("wake-ups, first seconds (switches/s)", Format(ours.startingSwitchesPerSecond, 1), "", "",
      "<= 1.2x shown", AgainstShown(ours.startingSwitchesPerSecond, ours.switchesPerSecond));
  row("wake-ups, hidden (switches/s)", Format(ours.hiddenSwitchesPerSecond, 1), "", "",
      "<= 1.2x shown", AgainstShown(ours.hiddenSwitchesPerSecond, ours.switchesPerSecond));
  row("face lag, median (ms)", Lag(ours, &Summary::lagMedianMs),
      Lag(qtFloor, &Summary::lagMedianMs), Lag(xclock, &Summary::lagMedianMs), "< 2",
      Below(ours.lagMedianMs, kLinuxMaxLagMedianMs));
  row("face lag, 99th percentile (ms)", Lag(ours, &Summary::lagP99Ms),
      Lag(qtFloor, &Summary::lagP99Ms), Lag(xclock, &Summary::lagP99Ms), "< 10",
      Below(ours.lagP99Ms, kLinuxMaxLagP99Ms));
  row("seconds never shown / seconds", Missed(ours), Missed(qtFloor), Missed(xclock), "", "");
  row("start-up to first window (ms)", Format(ours.startupWindowMs, 0),
      Format(qtFloor.startupWindowMs, 0), Format(xclock.startupWindowMs, 0), "", "");
  // Our cell is left empty here; the clock's own start-up is judged by its complete face in the
  // row after next.
  row("start-up to first drawing (ms)", "", Format(qtFloor.startupDrawnMs, 0),
      Format(xclock.startupDrawnMs, 0), "", "");
  row("start-up to complete face (ms)", Format(ours.startupFaceMs, 0), "", "",
      "<= 1.2x qt floor's first drawing",
      AgainstStartup(ours.startupFaceMs, qtFloor.startupDrawnMs, "qt floor"));
  row("start-up quartiles, each launch (ms)", Quartiles(ours), Quartiles(qtFloor),
      Quartiles(xclock), "", "");
  row("peak resident, VmHWM (KiB)", Format(ours.peakResidentKib, 0),
      Format(qtFloor.peakResidentKib, 0), Format(xclock.peakResidentKib, 0), "< 40 MiB (40960)",
      Below(ours.peakResidentKib, kLinuxMaxResidentKib));
  // Only zero passes. The names of the files written become the verdict's detail, so a MISS shows
  // at once which files to look at.
  row("files written by an unchanged start", Format(ours.filesWritten, 0), "", "", "0",
      ours.filesWritten ? Verdict(*ours.filesWritten == 0, ours.filesWrittenNames) : "n/a");
}

// The Linux clock natively on Wayland (its layer surface on sway headless), beside the same
// clock on X11 in the same rounds: what the other window system costs it.
void PrintWayland(const Summary& wayland, const Summary& x11) {
  const auto row = [](const std::string& figure, const std::string& native,
                      const std::string& onX11, const std::string& ratio) {
    std::printf("%-40s %11s %11s  %s\n", figure.c_str(), native.c_str(), onX11.c_str(),
                ratio.c_str());
  };
  // A plain ratio without PASS or MISS: 3.0 on Wayland against 2.0 on X11 gives "1.50x X11". A
  // missing figure or a zero on X11 leaves the cell empty.
  const auto ratio = [](std::optional<double> native, std::optional<double> onX11) {
    return native && onX11 && *onX11 > 0 ? Format(*native / *onX11, 2) + "x X11" : std::string();
  };
  std::printf("\n");
  row("figure", "wayland", "linux (X11)", "");
  row("CPU, program (s per hour)", Format(wayland.cpuSecondsPerHour, 2),
      Format(x11.cpuSecondsPerHour, 2), ratio(wayland.cpuSecondsPerHour, x11.cpuSecondsPerHour));
  row("wake-ups, program (switches/s)", Format(wayland.switchesPerSecond, 1),
      Format(x11.switchesPerSecond, 1), ratio(wayland.switchesPerSecond, x11.switchesPerSecond));
  row("peak resident, VmHWM (KiB)", Format(wayland.peakResidentKib, 0),
      Format(x11.peakResidentKib, 0), ratio(wayland.peakResidentKib, x11.peakResidentKib));
  row("private memory (KiB)", Format(wayland.privateKib, 0), Format(x11.privateKib, 0),
      ratio(wayland.privateKib, x11.privateKib));
  // Failed runs are mentioned only when there are some, so an ordinary report stays short.
  const std::string failed =
      wayland.failedRuns > 0 ? " (" + std::to_string(wayland.failedRuns) + " FAILED)" : "";
  std::printf("completed: wayland %d runs%s\n", wayland.runs, failed.c_str());
}

void PrintNotes(const Programs& p) {
  std::printf("\n");
  if (!p.tavorin.watch.empty()) std::printf("screen watched by %s\n", p.tavorin.watch.c_str());
  // Explains the star that Lag puts on a figure, so it is printed only if the floor or xclock was
  // read by pixel changes.
  if (p.floor.lagMethod == "changed" || p.xclock.lagMethod == "changed") {
    std::printf(
        "* lag of the first change of the window's pixels after each boundary: the text"
        " is not decoded\n");
  }
  // Names the source of the counts, because under the Wine fallback the USER figure is a number of
  // windows and can't be compared with one from GetGuiResources.
  if (!p.tavorin.guiSource.empty()) {
    std::printf("GDI/USER counts from %s%s\n", p.tavorin.guiSource.c_str(),
                p.tavorin.guiSource == "GetGuiResources"
                    ? ""
                    : " (Wine's GetGuiResources is a stub; USER = windows the process owns)");
  }
  // The entries refer to the summaries in `p` rather than copying them, which holds as long as the
  // array stays local to this function.
  const struct {
    const char* name;
    const Summary& summary;
  } all[] = {{"tavorin", p.tavorin},
             {"floor", p.floor},
             {"naive", p.naive},
             {"xclock", p.xclock},
             {"no program", p.idle}};
  // All programs share one line, each entry ending in "; ", and the idle prefix is listed as "no
  // program".
  std::printf("completed: ");
  for (const auto& each : all) {
    const std::string failed = each.summary.failedRuns > 0
                                   ? " (" + std::to_string(each.summary.failedRuns) + " FAILED)"
                                   : "";
    std::printf("%s %d runs + %d launches%s; ", each.name, each.summary.runs, each.summary.launches,
                failed.c_str());
  }
  std::printf("\n");
}

int Run(int argc, char** argv) {
  std::filesystem::path results;
  std::filesystem::path exe;
  std::vector<std::string> notes;
  // Arguments are taken in pairs, an option and its value. Each --note adds a line in the order
  // given, while a repeated --results or --exe replaces the earlier value.
  for (int at = 1; at + 1 < argc; at += 2) {
    const std::string option = argv[at];
    if (option == "--results") {
      results = argv[at + 1];
    } else if (option == "--exe") {
      exe = argv[at + 1];
    } else if (option == "--note") {
      notes.emplace_back(argv[at + 1]);
    } else {
      throw std::runtime_error("unknown option " + option);
    }
  }
  if (results.empty() || exe.empty()) {
    throw std::runtime_error("usage: bench_report --results DIR --exe TAVORIN-EXE [--note LINE]");
  }
  // All five summaries are built before anything is printed, in the order of the members of
  // Programs.
  const Programs programs{Summarize(results / "tavorin"), Summarize(results / "floor"),
                          Summarize(results / "naive"), Summarize(results / "xclock"),
                          Summarize(results / "idle")};
  for (const std::string& note : notes) std::printf("%s\n", note.c_str());
  std::printf("\n");
  Print(programs, exe);
  PrintNotes(programs);
  // The Linux table is printed only if its folder exists, so a run of the Wine programs alone
  // still gives a full report. Its xclock column reuses the summary from the first table.
  if (std::filesystem::exists(results / "linux")) {
    PrintLinux(Summarize(results / "linux"), Summarize(results / "qtfloor"), programs.xclock);
  }
  // Wayland is compared with the same Linux results as above, so its X11 column repeats figures
  // from that table.
  if (std::filesystem::exists(results / "wayland")) {
    PrintWayland(Summarize(results / "wayland"), Summarize(results / "linux"));
  }
  // A MISS doesn't change the exit code: a report that was printed to its end returns 0 whatever
  // the verdicts say.
  return 0;
}

}  // namespace

}  // namespace bench

// Turns an exception from the run, such as an unknown option or an absent program file, into one
// line on standard error and exit code 2.
int main(int argc, char** argv) {
  try {
    return bench::Run(argc, argv);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "bench_report: %s\n", error.what());
    return 2;
  }
}
