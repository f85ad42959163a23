/*
 * Simulates a desktop shared by several programs within one process, with its own clock, pointer,
 * focus, windows and stores. Time moves only when a caller advances it, sets it, or reads it with
 * a reading step. An action of the user or the desktop changes the shared state first and then
 * reports to the program through Tell. Reports go through one queue that the outermost report
 * drains, so they run one after another and never inside each other. A program joins, is loaded,
 * and from then until it ends gets timer ticks and hears of time and monitor changes.
 */
#include "platform/simulated/simulated_desktop.h"

#include <algorithm>
#include <utility>

#include "core/help_layout.h"
#include "pictures/face_composer.h"
#include "pictures/scaled_face.h"
#include "pictures/scaled_help.h"

namespace tavorin::simulated {
namespace {

using std::chrono::days;
using std::chrono::milliseconds;
using std::chrono::sys_days;
using std::chrono::year_month_day;

constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

// Milliseconds since the start of 1970 on the local scale, with no time zone applied: 1970-01-02
// 00:00:01.000 gives 86,401,000. TimeAt is the way back.
std::int64_t MsOf(const LocalTime& time) {
  const sys_days day{std::chrono::year{time.year} / time.month / time.day};
  return (day.time_since_epoch().count() * kDayMs) +
         ((((time.hour * 60LL) + time.minute) * 60 + time.second) * 1000) + time.millisecond;
}

// The right and bottom edges lie outside, so of two rectangles side by side only one holds a point
// on their common edge.
bool Inside(PixelPoint point, PixelRect rect) {
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top &&
         point.y < rect.bottom;
}

pictures::Scale ScaleOf(int dotsPerInch) { return pictures::NearestScale(dotsPerInch); }

// How long a pointer rests on a cell before its tooltip comes up.
constexpr std::int64_t kTooltipDelayMs = 500;

}  // namespace

ClockWindowState::ClockWindowState() {
  // -1 marks a cell that has not been given a digit yet; WhiteAt draws such a cell as 0.
  glyphs.fill(-1);
  // A window is created with the face's design tooltips; the program changes some.
  for (const FaceCell& cell : kFaceCells) {
    tooltips.at(cell.index) = std::string(cell.tooltip);
  }
}

// Starts at a fixed time instead of the real one, so the same calls give the same readings in
// every run.
SimulatedDesktop::SimulatedDesktop() : nowMs_(MsOf(LocalTime{2000, 7, 8, 12, 34, 56, 0})) {}

DesktopProgram& SimulatedDesktop::Join(std::string executable) {
  auto program = std::make_unique<DesktopProgram>();
  program->executable = std::move(executable);
  // Held by pointer, so the reference handed out stays valid when the vector grows; queued reports
  // and the focus rely on that address.
  programs_.push_back(std::move(program));
  return *programs_.back();
}

void SimulatedDesktop::Leave(DesktopProgram& program) {
  // Every pointer the desktop keeps to this program is cleared before the program is destroyed, or
  // later comparisons would use a dead address.
  if (claimant_ == &program) {
    claimant_ = nullptr;
  }
  if (focused_ == &program) {
    focused_ = nullptr;
  }
  if (helpPressed_ == &program) {
    helpPressed_ = nullptr;
  }
  std::erase_if(programs_, [&](const auto& held) { return held.get() == &program; });
}

void SimulatedDesktop::Load(DesktopProgram& program) {
  // Set before the report, so the program already counts as running while it handles its own load.
  program.clock.loaded = true;
  Tell(program, [](PlatformEvents& events) { events.OnClockLoad(); });
}

std::vector<DesktopProgram*> SimulatedDesktop::Running() const {
  // The list is a snapshot in joining order, so callers can tell each program something while the
  // handlers change which ones run.
  std::vector<DesktopProgram*> running;
  for (const auto& program : programs_) {
    if (program->clock.loaded && !program->ended) {
      running.push_back(program.get());
    }
  }
  return running;
}

// --- The clock ------------------------------------------------------------------------------

LocalTime SimulatedDesktop::TimeAt(std::int64_t ms) const {
  // Division rounds towards zero, so times before 1970 need this form to round down. For ms = -1
  // the day is -1 and the time in it 23:59:59.999; for exactly one day before 1970 the day is also
  // -1, at 00:00.
  const std::int64_t dayCount = ms >= 0 ? ms / kDayMs : ((ms + 1) / kDayMs) - 1;
  const std::int64_t inDay = ms - (dayCount * kDayMs);
  const year_month_day date{sys_days{days{dayCount}}};
  return LocalTime{static_cast<int>(date.year()),
                   static_cast<int>(static_cast<unsigned>(date.month())),
                   static_cast<int>(static_cast<unsigned>(date.day())),
                   static_cast<int>(inDay / 3'600'000),
                   static_cast<int>((inDay / 60'000) % 60),
                   static_cast<int>((inDay / 1000) % 60),
                   static_cast<int>(inDay % 1000)};
}

LocalTime SimulatedDesktop::ReadClock() {
  ++readings;
  // The reading is taken before the step is added, so a step of 5 ms shows up only in the next
  // reading.
  const LocalTime time = TimeAt(nowMs_);
  nowMs_ += readingStep.count();
  return time;
}

void SimulatedDesktop::SetTime(LocalTime time) {
  // Due times lie on the wall clock's scale, so they must move with it: a timer due 500 ms after
  // 12:00:00 is due 500 ms after 13:00:00 once the clock is set an hour on. elapsedMs_ is left
  // alone, so the tooltip delay does not notice the jump.
  const std::int64_t jump = MsOf(time) - nowMs_;
  nowMs_ += jump;
  // Timers count elapsed time, not the wall clock: they keep their distance.
  for (const auto& program : programs_) {
    for (auto& [timer, state] : program->timers) {
      state.due += jump;
    }
  }
  for (DesktopProgram* program : Running()) {
    Tell(*program, [](PlatformEvents& events) { events.OnTimeChanged(); });
  }
}

void SimulatedDesktop::Advance(milliseconds by) {
  // Counted in full before the first timer fires, so a handler that runs during this call already
  // sees the whole span as elapsed for the tooltip delay.
  elapsedMs_ += by.count();
  const std::int64_t until = nowMs_ + by.count();
  // Fires one timer a round and then searches again, since a handler may set or stop timers or end
  // its program. With an interval of 1000 ms just set, advancing by 2500 fires at 1000 and 2000
  // and leaves the clock at 2500.
  for (;;) {
    DesktopProgram* next = nullptr;
    Timer which = Timer::FaceTick;
    // One past the end, so a timer due exactly at `until` still fires. The strict comparison below
    // gives a tie to the program that joined first.
    std::int64_t due = until + 1;
    for (DesktopProgram* program : Running()) {
      for (const auto& [timer, state] : program->timers) {
        const std::int64_t fires = state.due + timerLateness.count();
        // An interval of 0 is a stopped timer. Without this test it would be due again at once and
        // the loop would not end.
        if (state.interval != 0 && fires < due) {
          next = program;
          which = timer;
          due = fires;
        }
      }
    }
    if (next == nullptr) {
      break;
    }
    // Reading steps may have carried the clock past the due time already; firing a timer must not
    // turn it back.
    nowMs_ = std::max(nowMs_, due);
    TimerState& state = next->timers[which];
    // Counted from the moment it fired, so lateness adds up: at 1000 ms with a lateness of 20, it
    // fires at 1020 and then at 2040. It is set before the handler runs, so a SetTimer made there
    // has the last word.
    state.due = nowMs_ + state.interval;  // it repeats until its program changes it
    ++next->wakeUps[which];
    Tell(*next, [which](PlatformEvents& events) { events.OnTimerTick(which); });
  }
  nowMs_ = std::max(nowMs_, until);
}

void SimulatedDesktop::SetTimer(DesktopProgram& program, Timer timer, std::uint32_t milliseconds) {
  // Setting a running timer starts its count afresh from now; 0 milliseconds stops it but keeps
  // its entry.
  program.timers[timer] = TimerState{milliseconds, nowMs_ + milliseconds};
}

// --- The clock window ---------------------------------------------------------------------

void SimulatedDesktop::MoveWindow(DesktopProgram& program, PixelPoint place) {
  program.clock.place = place;
  ++program.clock.moves;
}

void SimulatedDesktop::ShowWindow(DesktopProgram& program) {
  // The first show alone fills these copies, which keep what the window held when it first
  // appeared; later shows leave them as they are.
  if (!program.clock.glyphsAtFirstShow) {
    program.clock.glyphsAtFirstShow = program.clock.glyphs;
    program.clock.designsAtFirstShow = program.clock.designs;
    program.clock.tooltipsAtFirstShow = program.clock.tooltips;
  }
  program.clock.shown = true;
}

void SimulatedDesktop::HideWindow(DesktopProgram& program) {
  program.clock.shown = false;
  // Focus on the program's help window outlives the hiding of its clock.
  if (focused_ == &program && !helpFocused_) {
    focused_ = nullptr;
  }
  // A hidden window loses the pointer it held, and the desktop says so at once, from
  // inside the call: the core's queue runs the report once the handler has ended.
  if (program.holdsPointer) {
    program.holdsPointer = false;
    Tell(program, [](PlatformEvents& events) { events.OnPointerLost(); });
  }
}

void SimulatedDesktop::SetAbove(DesktopProgram& program, bool above) {
  program.clock.above = above;
  ShowWindow(program);  // a change of band shows the window, never activates it
}

void SimulatedDesktop::HoldPointer(DesktopProgram& program, bool hold) {
  // A hidden window cannot take the pointer. Letting go this way reports nothing, unlike
  // HideWindow and TakePointer, which tell the program of its loss.
  program.holdsPointer = hold && program.clock.shown;
}

void SimulatedDesktop::ShowHelp(DesktopProgram& program) {
  // HideHelp marks the window created without showing it, so the count of shows is tested too: a
  // window hidden before its first show is still centred then.
  if (!program.help.created || program.help.shows == 0) {
    // Centred on the first monitor's work area (the whole screen when none is known).
    const pictures::Scale scale = ScaleOf(dotsPerInch);
    const PixelRect area = monitors.empty() ? PixelRect{0, 0, 1024, 768} : monitors[0].workArea;
    const pictures::PixelPlace place = pictures::CentredWithFrame(
        {area.left, area.top, area.right - area.left, area.bottom - area.top},
        pictures::ScaledHelpClientWidth(scale), pictures::ScaledHelpClientHeight(scale), {});
    program.help.left = place.left;
    program.help.top = place.top;
  }
  program.help.created = true;
  program.help.shown = true;
  ++program.help.shows;
  // Help takes the focus from whichever program had it.
  focused_ = &program;
  helpFocused_ = true;
}

void SimulatedDesktop::HideHelp(DesktopProgram& program) {
  program.help.created = true;
  program.help.shown = false;
  if (focused_ == &program && helpFocused_) {
    helpFocused_ = false;  // the desktop activates the window below: the clock
    if (!program.clock.shown) {
      focused_ = nullptr;
    }
  }
}

void SimulatedDesktop::End(DesktopProgram& program) {
  // The program stays in the list so its outcome can still be read, but from here on Tell drops
  // its reports, including those already queued.
  program.ended = true;
  program.clock.shown = false;
  program.help.shown = false;
  program.holdsPointer = false;
  if (claimant_ == &program) {
    claimant_ = nullptr;
  }
  if (focused_ == &program) {
    focused_ = nullptr;
  }
}

// --- What the desktop does by itself ----------------------------------------------------------

bool SimulatedDesktop::MoveWithPointer(DesktopProgram& program) {
  // Asks are counted even when they are refused.
  ++moveWithPointerAsks;
  if (!movesWindowsWithPointer || !held_.left) {
    return false;
  }
  // The pointer's offset within the window, which MovePointer keeps constant. With the window at
  // 500,300 and the pointer at 510,310 it is 10,10; a move to 530,320 puts the window at 520,310.
  program.movedBy =
      PixelPoint{pointer_.x - program.clock.place.x, pointer_.y - program.clock.place.y};
  return true;
}

void SimulatedDesktop::PlaceWindow(DesktopProgram& program, PixelPoint place) {
  // MoveWindow alone is the program's own move and reports nothing; a move by the desktop adds the
  // report.
  MoveWindow(program, place);
  Tell(program, [](PlatformEvents& events) { events.OnWindowPlaced(); });
}

void SimulatedDesktop::ChangeMonitors(std::vector<Monitor> changed) {
  // Replaced before anyone is told, so each handler sees the new monitors.
  monitors = std::move(changed);
  for (DesktopProgram* program : Running()) {
    Tell(*program, [](PlatformEvents& events) { events.OnDisplayChanged(); });
  }
}

void SimulatedDesktop::TakePointer() {
  if (DesktopProgram* owner = PointerOwner()) {
    // Cleared first, so the handler finds the pointer already gone and can ask for it again.
    owner->holdsPointer = false;
    Tell(*owner, [](PlatformEvents& events) { events.OnPointerLost(); });
  }
}

void SimulatedDesktop::AskToClose(DesktopProgram& program) {
  Tell(program, [](PlatformEvents& events) { events.OnClockCloseRequested(); });
}

void SimulatedDesktop::ClickHelpBox(DesktopProgram& program) {
  if (!program.help.shown) {
    return;
  }
  // The box turns before the report, as a real control does, so the handler reads the new state.
  program.help.checked = !program.help.checked;
  Tell(program, [](PlatformEvents& events) { events.OnHelpCheckClick(); });
}

void SimulatedDesktop::ClickHelpClose(DesktopProgram& program) {
  if (!program.help.shown) {
    return;
  }
  Tell(program, [](PlatformEvents& events) { events.OnHelpCloseClick(); });
}

void SimulatedDesktop::PressFaceKey(DesktopProgram& program, FaceKey key) {
  // This flag is separate from the focus on whole windows that FocusOf reports; presses and
  // ShowHelp do not change it.
  if (!program.keyboardFocus) {
    return;  // the key goes to the window that has the focus
  }
  Tell(program, [key](PlatformEvents& events) { events.OnFaceKey(key); });
}

void SimulatedDesktop::TakeKeyboardFocusAway(DesktopProgram& program) {
  // Only the change from having the focus to not having it is reported; a second call does
  // nothing.
  if (!std::exchange(program.keyboardFocus, false)) {
    return;
  }
  Tell(program, [](PlatformEvents& events) { events.OnKeyboardFocusLost(); });
}

void SimulatedDesktop::PressHelpKey(DesktopProgram& program, HelpKey key) {
  if (!program.help.shown) {
    return;
  }
  Tell(program, [key](PlatformEvents& events) { events.OnHelpKey(key); });
}

void SimulatedDesktop::CloseHelpByItsCloseBox(DesktopProgram& program) {
  if (!program.help.shown) {
    return;
  }
  Tell(program, [](PlatformEvents& events) { events.OnHelpCloseBox(); });
}

void SimulatedDesktop::AccessibleAction(DesktopProgram& program, int cell) {
  Tell(program, [cell](PlatformEvents& events) { events.OnAccessibleAction(cell); });
}

// --- The pointer ----------------------------------------------------------------------------

PixelRect SimulatedDesktop::CellBounds(int cell) const {
  const pictures::Scale scale = ScaleOf(dotsPerInch);
  const pictures::CellSpan span = pictures::ScaledCellByIndex(cell, scale);
  return PixelRect{span.left, 0, span.left + span.width, pictures::ScaledFaceHeight(scale)};
}

int SimulatedDesktop::ScalePercent() const { return ScaleOf(dotsPerInch).percent(); }

// Tells whether a point lets what lies below show through. Inside the face of a window that is not
// see-through the answer is false whatever is drawn there, which also saves composing the face.
bool SimulatedDesktop::WhiteAt(const DesktopProgram& program, PixelPoint inWindow) const {
  const pictures::Scale scale = ScaleOf(dotsPerInch);
  if (inWindow.x < 0 || inWindow.y < 0 || inWindow.x >= pictures::ScaledFaceWidth(scale) ||
      inWindow.y >= pictures::ScaledFaceHeight(scale)) {
    return true;  // the client area beyond the face is white
  }
  if (!program.clock.seeThrough) {
    return false;
  }
  // What the face draws there, the digits as its cells show them now.
  std::string digits;
  for (const int glyph : program.clock.glyphs) {
    digits += static_cast<char>('0' + std::max(glyph, 0));
  }
  // Kept for the whole process and shared by every desktop in it, so the pictures for one scale
  // are made once, at their first use.
  static std::map<int, pictures::FacePictureSet> pictureSets;
  auto found = pictureSets.find(scale.percent());
  if (found == pictureSets.end()) {
    found = pictureSets.emplace(scale.percent(), pictures::MakeFacePictureSet(scale)).first;
  }
  return pictures::ComposeFace(found->second, digits).At(inWindow.x, inWindow.y) ==
         pictures::kWhite;
}

// Finds the clock window that a pointer at this place would hit, or null. White points of a
// see-through window are skipped, so the search goes on to the windows beneath.
DesktopProgram* SimulatedDesktop::ClockAt(PixelPoint at) const {
  const pictures::Scale scale = ScaleOf(dotsPerInch);
  // The band above first, then the others; the newest of each on top.
  for (const bool above : {true, false}) {
    for (auto it = programs_.rbegin(); it != programs_.rend(); ++it) {
      const DesktopProgram& program = **it;
      if (program.ended || !program.clock.shown || program.clock.above != above) {
        continue;
      }
      const PixelPoint inWindow{at.x - program.clock.place.x, at.y - program.clock.place.y};
      const PixelRect client{0, 0, pictures::ScaledClientWidth(scale),
                             pictures::ScaledClientHeight(scale)};
      if (Inside(inWindow, client) && !(program.clock.seeThrough && WhiteAt(program, inWindow))) {
        return it->get();
      }
    }
  }
  return nullptr;
}

PixelRect SimulatedDesktop::HelpArea(const DesktopProgram& program) const {
  const pictures::Scale scale = ScaleOf(dotsPerInch);
  return {program.help.left, program.help.top,
          program.help.left + pictures::ScaledHelpClientWidth(scale),
          program.help.top + pictures::ScaledHelpClientHeight(scale)};
}

SimulatedDesktop::HelpControl SimulatedDesktop::HelpControlAt(const DesktopProgram& program,
                                                              PixelPoint at) const {
  if (program.ended || !program.help.shown) {
    return HelpControl::Nothing;
  }
  const pictures::Scale scale = ScaleOf(dotsPerInch);
  // The design places are relative to the help window, so the point is made relative too before it
  // is compared with their scaled form.
  const PixelPoint in{at.x - program.help.left, at.y - program.help.top};
  const auto inside = [&](const DesignRect& design) {
    const pictures::PixelPlace place = pictures::ScaledPlace(design, scale);
    return Inside(in, {place.left, place.top, place.left + place.width, place.top + place.height});
  };
  // The box's caption turns it over too, as on both desktops.
  if (inside(kHelpBoxPlace) || inside(kHelpLabelPlace)) {
    return HelpControl::Box;
  }
  return inside(kHelpClosePlace) ? HelpControl::Close : HelpControl::Nothing;
}

std::optional<std::string> SimulatedDesktop::TooltipShown() const {
  const DesktopProgram* program = ClockAt(pointer_);
  // The rest is measured in elapsed time, so setting the wall clock cannot bring a tooltip up. A
  // pointer that stopped at 1000 shows it from 1500 on, and a held button or a new move takes it
  // away.
  if (program == nullptr || held_.left || held_.right || held_.middle ||
      elapsedMs_ - pointerMovedAt_ < kTooltipDelayMs) {
    return std::nullopt;
  }
  // The cell under the pointer is the program's to say, as on a real desktop.
  const int cell = program->events == nullptr
                       ? -1
                       : program->events->FaceCellAt({pointer_.x - program->clock.place.x,
                                                      pointer_.y - program->clock.place.y});
  if (cell < 0 || program->clock.tooltips.at(cell).empty()) {
    return std::nullopt;
  }
  return program->clock.tooltips.at(cell);
}

DesktopProgram* SimulatedDesktop::PointerOwner() const {
  // Should several programs hold the pointer, the one that joined first gets it.
  for (const auto& program : programs_) {
    if (program->holdsPointer && !program->ended) {
      return program.get();
    }
  }
  return nullptr;
}

PointerPlace SimulatedDesktop::PlaceFor(const DesktopProgram& program) const {
  // The first point is relative to the window and may be negative or beyond its edges while the
  // program holds the pointer; the second is the place on the desktop.
  return PointerPlace{{pointer_.x - program.clock.place.x, pointer_.y - program.clock.place.y},
                      pointer_};
}

void SimulatedDesktop::MovePointer(PixelPoint to) {
  if (to.x == pointer_.x && to.y == pointer_.y) {
    return;  // a pointer that stays put reports nothing
  }
  pointer_ = to;
  pointerMovedAt_ = elapsedMs_;
  // A move by the desktop comes before every other target, even a program that holds the pointer.
  for (const auto& moving : programs_) {
    if (moving->movedBy) {
      // The desktop's own move: the window follows the pointer and its program hears
      // only where it was put, not the pointer.
      PlaceWindow(*moving, {to.x - moving->movedBy->x, to.y - moving->movedBy->y});
      return;
    }
  }
  DesktopProgram* target = PointerOwner();
  if (target == nullptr) {
    target = ClockAt(to);
  }
  if (target != nullptr) {
    // Captured by value: the report may wait in the queue, and it must carry the buttons and the
    // place of this move, not those of a later one.
    const PointerButtons held = held_;
    const PointerPlace at = PlaceFor(*target);
    Tell(*target, [held, at](PlatformEvents& events) { events.OnPointerMove(held, at); });
  }
}

namespace {
// Returns a reference so that Press and Release can set the flag through it.
bool& ButtonIn(PointerButtons& buttons, PointerButton button) {
  switch (button) {
    case PointerButton::Left:
      return buttons.left;
    case PointerButton::Right:
      return buttons.right;
    case PointerButton::Middle:
      break;
  }
  return buttons.middle;
}
}  // namespace

void SimulatedDesktop::Press(PointerButton button) {
  ButtonIn(held_, button) = true;
  // A program holding the pointer gets the press wherever it lands, and the focus stays as it is;
  // only a press that finds a clock by its place moves the focus.
  DesktopProgram* target = PointerOwner();
  if (target == nullptr) {
    target = ClockAt(pointer_);
    if (target != nullptr) {
      focused_ = target;  // a press activates the window it lands on
      helpFocused_ = false;
    }
  }
  if (target != nullptr) {
    const PointerPlace at = PlaceFor(*target);
    Tell(*target, [button, at](PlatformEvents& events) { events.OnPointerPress(button, at); });
    return;
  }
  // Reached only when no clock took the press, so a clock wins over a help window at the same
  // place. Nothing is reported yet: the control is remembered and Release decides whether it was
  // clicked.
  for (auto it = programs_.rbegin(); it != programs_.rend(); ++it) {
    const HelpControl control = HelpControlAt(**it, pointer_);
    if (control != HelpControl::Nothing) {
      helpPressed_ = it->get();
      helpControl_ = control;
      return;
    }
  }
}

void SimulatedDesktop::ReleaseUnseen(PointerButton button) {
  // The button comes up but no program hears of it, and a move by the desktop ends whichever
  // button this was.
  ButtonIn(held_, button) = false;
  for (const auto& moving : programs_) {
    moving->movedBy.reset();
  }
}

void SimulatedDesktop::Release(PointerButton button) {
  ButtonIn(held_, button) = false;
  if (button == PointerButton::Left) {
    for (const auto& moving : programs_) {
      moving->movedBy.reset();  // the desktop's move ends with its button
    }
  }
  // A press that began on a help control is settled here in full: its release is not passed to a
  // clock, even when the pointer has moved over one.
  if (helpPressed_ != nullptr) {
    // A control clicks when the press that went down on it comes up on it.
    DesktopProgram& program = *std::exchange(helpPressed_, nullptr);
    const HelpControl pressed = std::exchange(helpControl_, HelpControl::Nothing);
    // Sliding from Close to the box and letting go there clicks neither. A help window hidden or
    // ended since the press has no controls left, so nothing is clicked either.
    if (button == PointerButton::Left && HelpControlAt(program, pointer_) == pressed) {
      if (pressed == HelpControl::Box) {
        ClickHelpBox(program);
      } else {
        ClickHelpClose(program);
      }
    }
    return;
  }
  // Goes to the holder, or else to the clock under the pointer now, which need not be the one that
  // was pressed.
  DesktopProgram* target = PointerOwner();
  if (target == nullptr) {
    target = ClockAt(pointer_);
  }
  if (target != nullptr) {
    const PointerPlace at = PlaceFor(*target);
    Tell(*target, [button, at](PlatformEvents& events) { events.OnPointerRelease(button, at); });
  }
}

void SimulatedDesktop::Click(PixelPoint at, PointerButton button) {
  // No move is reported when the pointer is already at this place.
  MovePointer(at);
  Press(button);
  Release(button);
}

// --- The user's stores ----------------------------------------------------------------------

void SimulatedDesktop::Write(DesktopProgram& program, std::string_view key,
                             std::string_view value) {
  // Held back until Commit, under its key, so the last of several writes to one key is the one
  // that counts.
  program.written[std::string(key)] = std::string(value);
}

StoreProblem SimulatedDesktop::Commit(DesktopProgram& program) {
  if (saveProblem.Happened()) {
    program.written.clear();  // what a failed commit held is lost; the core writes it again
    return saveProblem;
  }
  // Merged into the settings shared by all programs: keys not written this time keep their values,
  // and the last program to commit a key wins.
  for (auto& [key, value] : program.written) {
    settings[key] = value;
  }
  program.written.clear();
  ++commits;
  return {};
}

LogonStart SimulatedDesktop::SetStartAtLogon(DesktopProgram& program, bool on,
                                             std::string_view command) {
  // Cleared on each call, so the field speaks of the latest attempt only.
  program.logonProblem = {};
  if (logonRefusal.Happened()) {
    program.logonProblem = logonRefusal;
  } else if (on) {
    logonEntry = LogonEntry{std::string(command), false};
  } else {
    logonEntry.reset();
  }
  // Answers with what now holds, not with what was asked. If switching on is refused while there
  // is no entry, the result is Off and logonProblem says why.
  return StartAtLogon(command);
}

LogonStart SimulatedDesktop::StartAtLogon(std::string_view command) const {
  // An entry the user made starts the program however it names it.
  if (!logonEntry || (!logonEntry->userMade && logonEntry->command != command)) {
    return LogonStart::Off;
  }
  return logonTurnedOffInDesktopSettings ? LogonStart::BlockedByUser : LogonStart::On;
}

std::optional<std::string> SimulatedDesktop::NextLogonStarts() const {
  if (!logonEntry || logonTurnedOffInDesktopSettings) {
    return std::nullopt;
  }
  return logonEntry->command;
}

// --- The desktop ----------------------------------------------------------------------------

Focus SimulatedDesktop::FocusOf(const DesktopProgram& program) const {
  if (focused_ != &program) {
    return Focus::Elsewhere;
  }
  return helpFocused_ ? Focus::Help : Focus::Clock;
}

bool SimulatedDesktop::Claim(DesktopProgram& program) {
  // The holder may claim again and succeeds; others are refused until it ends or leaves.
  if (claimant_ != nullptr && claimant_ != &program) {
    return false;
  }
  claimant_ = &program;
  return true;
}

RevealOutcome SimulatedDesktop::Reveal() {
  DesktopProgram* running = claimant_;
  if (running == nullptr) {
    return RevealOutcome::Unreachable;
  }
  // Only this answer sends the request on; with any other the running program hears nothing.
  if (revealAnswer == RevealOutcome::Shown) {
    // Another process: it takes the request once this call has returned.
    TellLater(*running, [](PlatformEvents& events) { events.OnRevealRequested(); });
  }
  return revealAnswer;
}

Outcome SimulatedDesktop::OutcomeOf(const DesktopProgram& program) const {
  return Outcome{program.clock, program.help, program.ended,
                 program.notes, settings,     NextLogonStarts()};
}

void SimulatedDesktop::Tell(DesktopProgram& program, std::function<void(PlatformEvents&)> report) {
  Report([&program, report = std::move(report)] {
    // Tested when the report runs and not when it is queued, since an earlier report may have
    // ended the program in between.
    if (program.events != nullptr && !program.ended) {
      report(*program.events);
    }
  });
}

void SimulatedDesktop::TellLater(DesktopProgram& program,
                                 std::function<void(PlatformEvents&)> report) {
  // The same tests as in Tell, but the report only waits: it runs with the next drain of the
  // queue, not inside this call.
  ReportLater([&program, report = std::move(report)] {
    if (program.events != nullptr && !program.ended) {
      report(*program.events);
    }
  });
}

void SimulatedDesktop::Report(std::function<void()> report) {
  pending_.push_back(std::move(report));
  // Outside a handler the queue is drained before this returns, so the caller sees the effects at
  // once. Inside one the report waits until that handler has finished.
  if (!reporting_) {
    Settle();
  }
}

void SimulatedDesktop::ReportLater(std::function<void()> report) {
  pending_.push_back(std::move(report));
}

void SimulatedDesktop::Settle() {
  // A drain is already under way further up the stack; its loop will reach whatever has been
  // added.
  if (reporting_) {
    return;
  }
  reporting_ = true;
  while (!pending_.empty()) {
    // Taken off the queue before it runs. Reports queued by its handler go to the back, and the
    // loop runs until those are done as well.
    const std::function<void()> next = std::move(pending_.front());
    pending_.pop_front();
    next();
  }
  reporting_ = false;
}

}  // namespace tavorin::simulated
