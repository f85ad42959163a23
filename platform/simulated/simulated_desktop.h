// A desktop kept in memory, for tests: the windows of the programs on it, a pointer, a
// clock the test advances, the user's settings store and logon entries, its monitors and
// scale. It answers as a desktop does and reports what a desktop reports, through each
// program's PlatformEvents, one report to its end before the next, never from inside a
// program's own call. What implements `Platform` over it is simulated_platform.h.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/face_layout.h"
#include "platform/platform.h"

namespace tavorin::simulated {

// The clock window as the desktop holds it.
struct ClockWindowState {
  bool loaded = false;  // the program's start-up has run
  PixelPoint place;     // its top-left corner on the desktop
  bool shown = false;
  bool above = false;  // in the keep-above band
  bool seeThrough = false;
  int moves = 0;  // how often it was moved, by its program or by the desktop
  std::array<int, kDigitCellCount> glyphs{};  // -1: nothing drawn yet
  std::array<std::string, kCellCount> tooltips;
  std::array<DesignPicture, kCellCount> designs{};  // the fixed picture each cell shows
  // What the face showed when the window first came into view.
  std::optional<std::array<int, kDigitCellCount>> glyphsAtFirstShow;
  std::optional<std::array<DesignPicture, kCellCount>> designsAtFirstShow;
  std::optional<std::array<std::string, kCellCount>> tooltipsAtFirstShow;
  ClockWindowState();
  friend bool operator==(const ClockWindowState& a, const ClockWindowState& b) {
    return a.loaded == b.loaded && a.place.x == b.place.x && a.place.y == b.place.y &&
           a.shown == b.shown && a.above == b.above && a.seeThrough == b.seeThrough &&
           a.moves == b.moves && a.glyphs == b.glyphs && a.tooltips == b.tooltips &&
           a.designs == b.designs && a.glyphsAtFirstShow == b.glyphsAtFirstShow &&
           a.designsAtFirstShow == b.designsAtFirstShow &&
           a.tooltipsAtFirstShow == b.tooltipsAtFirstShow;
  }
};

struct HelpWindowState {
  bool created = false;
  bool shown = false;
  int left = 0;  // its client area's top-left corner on the desktop, centred at its first show
  int top = 0;
  bool checked = true;  // its box is created ticked
  int shows = 0;        // how often it was shown
  HelpWindowView view;  // as its program last showed it
  friend bool operator==(const HelpWindowState& a, const HelpWindowState& b) {
    return a.created == b.created && a.shown == b.shown && a.left == b.left && a.top == b.top &&
           a.checked == b.checked && a.shows == b.shows;
  }
};

struct TimerState {
  std::uint32_t interval = 0;  // 0: stopped
  std::int64_t due = 0;        // desktop milliseconds
  friend bool operator==(const TimerState&, const TimerState&) = default;
};

enum class Focus { Elsewhere, Clock, Help };

// One program on the desktop: its windows and timers, and where its reports go.
struct DesktopProgram {
  PlatformEvents* events = nullptr;
  std::string executable;
  ClockWindowState clock;
  HelpWindowState help;
  std::map<Timer, TimerState> timers;
  std::map<Timer, int> wakeUps;  // how often each timer fired
  bool holdsPointer = false;     // the pointer's moves and releases come to its clock window
  bool ended = false;
  std::vector<std::string> notes;  // the problem messages shown beside its face, in order
  std::optional<ProblemNotePlace> notePlace;  // where the last one stands
  StoreProblem logonProblem;                  // what kept its last change of start at logon out
  // The keyboard route: the clock window holds the keyboard focus (shown when it took
  // it), its ring on `focusRing` (-1: none), and what it told assistive technology,
  // each with whether the clock showed then.
  bool keyboardFocus = false;
  bool shownWhenFocused = false;
  // While the desktop moves its clock window with the pointer: where in the window the
  // pointer took it.
  std::optional<PixelPoint> movedBy;
  int focusRing = -1;
  std::vector<AccessibleNews> news;
  std::vector<bool> shownWhenTold;
  std::map<std::string, std::string, std::less<>> written;  // since its last commit
};

// The observable state of one program and the desktop's stores, to compare two runs.
struct Outcome {
  ClockWindowState clock;
  HelpWindowState help;
  bool ended = false;
  std::vector<std::string> notes;
  std::map<std::string, std::string, std::less<>> settings;
  std::optional<std::string> nextLogon;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// A start at logon as the desktop keeps it.
struct LogonEntry {
  std::string command;    // what it starts
  bool userMade = false;  // made by the user (a copied launcher, a value typed by hand)
  friend bool operator==(const LogonEntry&, const LogonEntry&) = default;
};

class SimulatedDesktop {
 public:
  SimulatedDesktop();
  SimulatedDesktop(const SimulatedDesktop&) = delete;
  SimulatedDesktop& operator=(const SimulatedDesktop&) = delete;

  // --- Programs ---
  DesktopProgram& Join(std::string executable);
  void Leave(DesktopProgram& program);
  void ReportTo(DesktopProgram& program, PlatformEvents& events) { program.events = &events; }
  // Loads the program's clock window (start-up), as a desktop's first message does.
  void Load(DesktopProgram& program);
  // The programs started and still running, oldest first.
  [[nodiscard]] std::vector<DesktopProgram*> Running() const;

  // --- The clock ---
  // Reads the wall clock; each reading moves it on by `readingStep` (a clock that moves
  // between readings).
  LocalTime ReadClock();
  [[nodiscard]] LocalTime Time() const { return TimeAt(nowMs_); }
  // How long the desktop has run: what Advance added up, whatever the wall clock did.
  [[nodiscard]] std::chrono::milliseconds Elapsed() const {
    return std::chrono::milliseconds(elapsedMs_);
  }
  // The wall clock jumps to `time` (a time zone change, a wake-up): every program hears.
  void SetTime(LocalTime time);
  // Time passes: every timer whose time comes fires, in order.
  void Advance(std::chrono::milliseconds by);
  std::chrono::milliseconds readingStep{0};
  // How late every timer fires after its time, as on a busy machine.
  std::chrono::milliseconds timerLateness{0};
  int readings = 0;

  // --- The timers ---
  void SetTimer(DesktopProgram& program, Timer timer, std::uint32_t milliseconds);

  // --- The clock window, as its program asks ---
  void MoveWindow(DesktopProgram& program, PixelPoint place);
  void ShowWindow(DesktopProgram& program);
  void HideWindow(DesktopProgram& program);
  void SetAbove(DesktopProgram& program, bool above);
  void HoldPointer(DesktopProgram& program, bool hold);
  void ShowHelp(DesktopProgram& program);
  void HideHelp(DesktopProgram& program);
  void End(DesktopProgram& program);

  // --- What the desktop does by itself ---
  // A window manager moves the clock window by its own rules.
  void PlaceWindow(DesktopProgram& program, PixelPoint place);
  void ChangeMonitors(std::vector<Monitor> monitors);
  // The window system takes the pointer from the window that holds it.
  void TakePointer();
  void AskToClose(DesktopProgram& program);
  void ClickHelpBox(DesktopProgram& program);
  void ClickHelpClose(DesktopProgram& program);
  // A key typed while the clock window holds the keyboard focus, and the focus going
  // elsewhere (the user clicked another window).
  void PressFaceKey(DesktopProgram& program, FaceKey key);
  void TakeKeyboardFocusAway(DesktopProgram& program);
  // A key the help window's dialog handling leaves to the program.
  void PressHelpKey(DesktopProgram& program, HelpKey key);
  void CloseHelpByItsCloseBox(DesktopProgram& program);
  void AccessibleAction(DesktopProgram& program, int cell);

  // --- The pointer, as a hand moves it, in desktop pixels ---
  void MovePointer(PixelPoint to);
  void Press(PointerButton button);
  // A release the program never hears of: the compositor kept it (XWayland's move).
  void ReleaseUnseen(PointerButton button);
  void Release(PointerButton button);
  void Click(PixelPoint at, PointerButton button = PointerButton::Left);
  [[nodiscard]] PixelPoint Pointer() const { return pointer_; }
  [[nodiscard]] PointerButtons Held() const { return held_; }
  // The program whose clock window takes the pointer at `at`: shown, on its face, and
  // not on a see-through (pure white) pixel of it; nothing elsewhere.
  [[nodiscard]] DesktopProgram* ClockAt(PixelPoint at) const;
  // The tooltip a resting pointer has brought up over a clock face; nothing while none.
  [[nodiscard]] std::optional<std::string> TooltipShown() const;
  // The help window's client area, on the desktop.
  [[nodiscard]] PixelRect HelpArea(const DesktopProgram& program) const;
  // The cell rectangle at the desktop's scale, within the window.
  [[nodiscard]] PixelRect CellBounds(int cell) const;
  // The display scale the desktop gives its windows, percent.
  [[nodiscard]] int ScalePercent() const;
  // Whether the clock window of `program` shows pure white (see-through) at `inWindow`.
  [[nodiscard]] bool WhiteAt(const DesktopProgram& program, PixelPoint inWindow) const;

  // --- The user's stores ---
  std::map<std::string, std::string, std::less<>> settings;
  std::string settingsPlace = "the settings store";
  // What every commit answers while set: the values stay out of the store.
  StoreProblem saveProblem;
  int commits = 0;  // commits that reached the store
  void Write(DesktopProgram& program, std::string_view key, std::string_view value);
  StoreProblem Commit(DesktopProgram& program);

  std::optional<LogonEntry> logonEntry;
  bool logonTurnedOffInDesktopSettings = false;  // the desktop's own startup switch
  // While set, the desktop refuses every change of start at logon for this reason.
  StoreProblem logonRefusal;
  LogonStart SetStartAtLogon(DesktopProgram& program, bool on, std::string_view command);
  [[nodiscard]] LogonStart StartAtLogon(std::string_view command) const;
  // What the next logon starts; nothing when nothing of ours starts.
  [[nodiscard]] std::optional<std::string> NextLogonStarts() const;

  // --- The desktop ---
  // Moves a window with the pointer when its program asks (a window manager's move), as
  // XWayland's compositors are asked to; how often a program asked.
  bool movesWindowsWithPointer = false;
  int moveWithPointerAsks = 0;
  bool MoveWithPointer(DesktopProgram& program);
  std::vector<Monitor> monitors;
  int dotsPerInch = 96;
  DesktopWords words{"Run When Windows Starts Up",
                     "Run When Windows Starts Up (Turned Off In Task Manager)",
                     {"Run When Windows", "Starts Or Not"}};
  [[nodiscard]] Focus FocusOf(const DesktopProgram& program) const;
  // The one clock of the session: whose claim holds. While `claimProblem` is set, no
  // claim can be kept, for that reason; a running clock answers a reveal with
  // `revealAnswer`.
  std::string claimProblem;
  RevealOutcome revealAnswer = RevealOutcome::Shown;
  bool Claim(DesktopProgram& program);
  RevealOutcome Reveal();
  [[nodiscard]] Outcome OutcomeOf(const DesktopProgram& program) const;
  // Delivers the reports still waiting: a test that called a program's events itself,
  // as a desktop would have, calls this where the desktop's call would have returned.
  void Settle();
  [[nodiscard]] bool ReportsWaiting() const { return !pending_.empty(); }

 private:
  [[nodiscard]] LocalTime TimeAt(std::int64_t ms) const;
  // Runs `report` now, or, while another report runs, after it.
  void Report(std::function<void()> report);
  // A report that a program's own call caused: it runs after the call has returned.
  void ReportLater(std::function<void()> report);
  // The same for one program's events, while it runs.
  void Tell(DesktopProgram& program, std::function<void(PlatformEvents&)> report);
  void TellLater(DesktopProgram& program, std::function<void(PlatformEvents&)> report);
  [[nodiscard]] DesktopProgram* PointerOwner() const;
  [[nodiscard]] PointerPlace PlaceFor(const DesktopProgram& program) const;

  std::deque<std::unique_ptr<DesktopProgram>> programs_;
  DesktopProgram* claimant_ = nullptr;
  DesktopProgram* focused_ = nullptr;
  bool helpFocused_ = false;
  // Which control of whose help window a press went down on (a button clicks on release).
  enum class HelpControl { Nothing, Box, Close };
  [[nodiscard]] HelpControl HelpControlAt(const DesktopProgram& program, PixelPoint at) const;
  DesktopProgram* helpPressed_ = nullptr;
  HelpControl helpControl_ = HelpControl::Nothing;
  std::int64_t nowMs_ = 0;  // milliseconds since the epoch, wall-clock time
  std::int64_t elapsedMs_ = 0;
  std::int64_t pointerMovedAt_ = 0;  // elapsed milliseconds
  PixelPoint pointer_{-1000, -1000};
  PointerButtons held_;
  std::deque<std::function<void()>> pending_;
  bool reporting_ = false;
};

}  // namespace tavorin::simulated
