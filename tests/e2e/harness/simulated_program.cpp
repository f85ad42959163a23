/*
 * Runs clock cores inside the test process on one shared simulated desktop, and answers the tests
 * from that desktop's state instead of a real screen. Launch() joins a platform and a core and
 * keeps the pair until the destructor. Window and tooltip queries look at Running(), the newest
 * process that has not ended, while ClockEnds() and ClockState() follow started_, which
 * StartClock() and SimulateLogon() set. Pointer moves, button presses and the passing of time go
 * to the desktop, and Screenshot() paints a new picture from its state at each call.
 */
#include "harness/simulated_program.h"

#include <ctime>
#include <stdexcept>

#include "core/face_layout.h"
#include "core/help_layout.h"
#include "pictures/face_composer.h"
#include "pictures/help_picture.h"
#include "pictures/scaled_face.h"

namespace tavorin::e2e {
namespace {

using support::ClockWindow;
using support::ScreenPoint;

// The desktop behind the windows: any colour but the face's see-through white.
constexpr support::Rgb kDesktopColour{58, 110, 165};

PointerButton ButtonOf(unsigned button) {
  switch (button) {
    case support::Hand::kRightButton:
      return PointerButton::Right;
    case support::Hand::kMiddleButton:
      return PointerButton::Middle;
    // A button number other than right or middle counts as left.
    default:
      return PointerButton::Left;
  }
}

// A broken-down local time, whole seconds.
LocalTime LocalTimeOf(const std::tm& local) {
  // std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 1 becomes
  // February 2024.
  return LocalTime{local.tm_year + 1900,
                   local.tm_mon + 1,
                   local.tm_mday,
                   local.tm_hour,
                   local.tm_min,
                   local.tm_sec,
                   0};
}

LocalTime LocalTimeOf(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  return LocalTimeOf(local);
}

// libfaketime's absolute form, "@YYYY-MM-DD HH:MM:SS", as the scenarios give it.
std::optional<LocalTime> FakedTime(const std::map<std::string, std::string>& environment) {
  const auto found = environment.find("FAKETIME");
  // Only the absolute form is understood; a relative one such as "+1d" gives nothing, and
  // StartClock() then leaves the desktop's time alone.
  if (found == environment.end() || found->second.empty() || found->second[0] != '@') {
    return std::nullopt;
  }
  std::tm local{};
  // The + 1 steps over the '@', so "@2024-02-29 23:59:58" is parsed from the year on.
  if (strptime(found->second.c_str() + 1, "%Y-%m-%d %H:%M:%S", &local) == nullptr) {
    return std::nullopt;
  }
  return LocalTimeOf(local);
}

// Copies the picture with its top left corner at (left, top). Pixels beyond the screen are
// dropped, so a window may hang over an edge or start at a negative position.
void Paste(support::Image& screen, const pictures::RgbImage& picture, int left, int top,
           bool whiteSeeThrough) {
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const pictures::Rgb colour = picture.At(x, y);
      if ((whiteSeeThrough && colour == pictures::kWhite) || !screen.Contains(left + x, top + y)) {
        continue;
      }
      screen.Set(left + x, top + y, support::Rgb{colour.r, colour.g, colour.b});
    }
  }
}

}  // namespace

SimulatedProgram::SimulatedProgram(const std::filesystem::path& assets,
                                   const std::filesystem::path& artifacts,
                                   const std::string& testName, const support::ScreenLayout& layout)
    : ClockProgram(artifacts, testName),
      width_(layout.width),
      height_(layout.height),
      faces_(assets) {
  // Today's date and time, so that a face read against the wall clock agrees.
  desktop_.SetTime(LocalTimeOf(std::time(nullptr)));
  // A layout that lists no monitors still needs one to place windows on: a single monitor covering
  // the whole screen.
  if (layout.monitors.empty()) {
    desktop_.monitors = {{{0, 0, width_, height_}, {0, 0, width_, height_}}};
  }
  for (const support::XMonitor& monitor : layout.monitors) {
    // The layout gives a corner and a size, PixelRect two corners: x 1024 with width 800 becomes
    // left 1024, right 1824.
    const PixelRect area{monitor.area.x, monitor.area.y, monitor.area.x + monitor.area.width,
                         monitor.area.y + monitor.area.height};
    // The primary monitor goes to the front whatever its place in the layout, because Monitors()
    // reports the first entry as the primary one.
    if (monitor.primary) {
      desktop_.monitors.insert(desktop_.monitors.begin(), {area, area});
    } else {
      desktop_.monitors.push_back({area, area});
    }
  }
}

SimulatedProgram::~SimulatedProgram() {
  // The cores go before their platforms, the platforms before the desktop.
  for (auto& process : processes_) {
    process->clock.reset();
  }
  processes_.clear();
}

// An empty answer means the ability is there; other answers are the reason it is not.
std::string SimulatedProgram::WhyNot(support::Ability ability) const {
  switch (ability) {
    case support::Ability::ReadTooltips:
      return {};
    case support::Ability::TypeKeys:
      return "the simulated desktop has no keyboard; the help window's keys are the unit "
             "tests' (HelpWindowRules)";
    case support::Ability::ShowNotes:
      return "the simulated desktop draws no notes; where one stands is the unit tests' "
             "(OneClock)";
  }
  return {};
}

bool SimulatedProgram::RefuseSettingsWrites() {
  // Only the problem is set; settings already in the store stay readable.
  desktop_.saveProblem = {"the simulated store", "permission denied"};
  return true;
}

void SimulatedProgram::StoreSettings(const support::StoredSettings& settings) {
  // Clearing first makes the store hold exactly the given settings, with no keys left from before.
  desktop_.settings.clear();
  for (const auto& [key, value] : settings) {
    desktop_.settings[key] = value;
  }
}

// Starts one more program on the shared desktop. The platform comes first because the core is
// built on it, and it is told of the core before Load(). The returned reference stays good while
// processes_ grows, since each Process has its own heap allocation; started_ relies on that.
SimulatedProgram::Process& SimulatedProgram::Launch(const std::string& executable) {
  auto process = std::make_unique<Process>();
  process->platform = std::make_unique<simulated::SimulatedPlatform>(desktop_, executable);
  process->clock = std::make_unique<Clock>(*process->platform);
  process->platform->ReportTo(*process->clock);
  processes_.push_back(std::move(process));
  Process& launched = *processes_.back();
  launched.platform->Load();
  return launched;
}

void SimulatedProgram::StartClock(const std::map<std::string, std::string>& environment) {
  // The faked time is set before the launch, so the core already finds it while loading. Without
  // one, the desktop keeps the time it has.
  if (const std::optional<LocalTime> faked = FakedTime(environment)) {
    desktop_.SetTime(*faked);
  }
  started_ = &Launch(kExecutable);
}

std::optional<int> SimulatedProgram::StartAnotherClock(std::chrono::milliseconds timeout) {
  // started_ is left alone here, so ClockEnds() and ClockState() go on speaking of the clock
  // started before.
  const Process& another = Launch(kExecutable);
  // The simulated program has no exit code of its own, so 0 stands for having ended in time;
  // nothing is returned while it still runs.
  if (Wait([&] { return another.program().ended; }, timeout)) {
    return 0;
  }
  return std::nullopt;
}

// Searches from the newest process back. When a second clock has ended and the first still runs,
// the first is found; null means that none runs.
const SimulatedProgram::Process* SimulatedProgram::Running() const {
  for (auto it = processes_.rbegin(); it != processes_.rend(); ++it) {
    if (!(*it)->program().ended) {
      return it->get();
    }
  }
  return nullptr;
}

ClockWindow SimulatedProgram::FindClockWindow() {
  ClockWindow window;
  const Process* running = Running();
  if (running == nullptr) {
    return window;
  }
  const simulated::ClockWindowState& clock = running->program().clock;
  // Screenshot() picks its scale the same way, so the reported size and the drawn face go
  // together.
  const pictures::Scale scale = pictures::NearestScale(desktop_.dotsPerInch);
  window.found = true;
  window.visible = clock.shown;
  window.title = std::string(kClockTitle);
  // The window has no frame here, so its outer corner and its client corner are the same point.
  window.left = window.clientLeft = clock.place.x;
  window.top = window.clientTop = clock.place.y;
  window.clientWidth = pictures::ScaledClientWidth(scale);
  window.clientHeight = pictures::ScaledClientHeight(scale);
  window.keepAbove = clock.above;
  window.taskbar = false;
  return window;
}

ClockWindow SimulatedProgram::FindHelpWindow() {
  ClockWindow window;
  const Process* running = Running();
  // A help window that was created but is hidden still counts as found, with visible false.
  if (running == nullptr || !running->program().help.created) {
    return window;
  }
  const PixelRect area = desktop_.HelpArea(running->program());
  window.found = true;
  window.visible = running->program().help.shown;
  window.title = std::string(kHelpTitle);
  window.left = window.clientLeft = area.left;
  window.top = window.clientTop = area.top;
  window.clientWidth = area.right - area.left;
  window.clientHeight = area.bottom - area.top;
  window.taskbar = true;
  return window;
}

void SimulatedProgram::CloseHelpWindowByItsCloseBox() {
  for (const auto& process : processes_) {
    desktop_.CloseHelpByItsCloseBox(process->platform->program());
  }
}

std::map<int, std::string> SimulatedProgram::Tooltips() {
  std::map<int, std::string> tips;
  if (const Process* running = Running()) {
    const auto& shown = running->program().clock.tooltips;
    for (int cell = 0; cell < kCellCount; ++cell) {
      // Cells without a text are left out, so TooltipOf() gives nothing for them rather than an
      // empty string.
      if (!shown.at(cell).empty()) {
        tips[cell] = shown.at(cell);
      }
    }
  }
  return tips;
}

std::optional<std::string> SimulatedProgram::TooltipOf(int cell) {
  const std::map<int, std::string> tips = Tooltips();
  const auto found = tips.find(cell);
  return found == tips.end() ? std::nullopt : std::optional<std::string>(found->second);
}

void SimulatedProgram::SimulateLogon() {
  // When the desktop has nothing to start at logon, no process is added and started_ keeps
  // pointing at the earlier clock, if there was one.
  if (const std::optional<std::string> command = desktop_.NextLogonStarts()) {
    started_ = &Launch(*command);
  }
}

void SimulatedProgram::MakeOwnLogonEntry() {
  // LogonEntryText() returns "tavorin" after this.
  desktop_.logonEntry = simulated::LogonEntry{"tavorin", true};
}

std::string SimulatedProgram::LogonEntryText() {
  return desktop_.logonEntry ? desktop_.logonEntry->command : "";
}

ScreenPoint SimulatedProgram::StoreOrigin(const support::ScreenLayout& /*layout*/) const {
  return {0, 0};
}

bool SimulatedProgram::ClockEnds(std::chrono::milliseconds timeout) {
  // The null check comes first, so a clock that was never started gives false at once, without
  // waiting.
  return started_ != nullptr && Wait([&] { return started_->program().ended; }, timeout);
}

std::string SimulatedProgram::ClockState() {
  if (started_ == nullptr) {
    return "not started";
  }
  return started_->program().ended ? "ended with exit code 0" : "running";
}

std::optional<support::StoredSettings> SimulatedProgram::ReadStoredSettings() {
  // An empty store reads as no store at all, also after StoreSettings() was given no settings.
  if (desktop_.settings.empty()) {
    return std::nullopt;
  }
  return support::StoredSettings(desktop_.settings.begin(), desktop_.settings.end());
}

support::XDisplay& SimulatedProgram::x() {
  // The return type is a reference, so there is no empty value to give back; a test that needs X
  // must not run on this program.
  throw std::logic_error("the simulated desktop has no X display");
}

std::vector<support::XMonitor> SimulatedProgram::Monitors() const {
  std::vector<support::XMonitor> monitors;
  for (const Monitor& monitor : desktop_.monitors) {
    monitors.push_back(
        {"simulated-" + std::to_string(monitors.size()),
         {monitor.bounds.left, monitor.bounds.top, monitor.bounds.right - monitor.bounds.left,
          monitor.bounds.bottom - monitor.bounds.top},
         monitors.empty()});
  }
  return monitors;
}

support::Image SimulatedProgram::Screenshot() {
  support::Image screen(width_, height_, kDesktopColour);
  const pictures::Scale scale = pictures::NearestScale(desktop_.dotsPerInch);
  const pictures::FacePictureSet pictureSet = pictures::MakeFacePictureSet(scale);
  // Draws the shown clocks of one layer in launch order, so a later clock covers an earlier one.
  // The calls below set the stacking: ordinary clocks, then help windows, then the clocks kept
  // above.
  const auto drawClocks = [&](bool above) {
    for (const auto& process : processes_) {
      const simulated::DesktopProgram& program = process->program();
      if (program.ended || !program.clock.shown || program.clock.above != above) {
        continue;
      }
      std::string digits;
      for (const int glyph : program.clock.glyphs) {
        // ComposeFace() takes the digits as text, and a negative glyph is drawn as 0: glyphs 1,
        // -1, 7 give "107".
        digits += static_cast<char>('0' + (glyph < 0 ? 0 : glyph));
      }
      // The client area right of and below the face is white: see-through too.
      Paste(screen, pictures::ComposeFace(pictureSet, digits), program.clock.place.x,
            program.clock.place.y, program.clock.seeThrough);
    }
  };
  drawClocks(false);
  for (const auto& process : processes_) {
    const simulated::DesktopProgram& program = process->program();
    if (!program.ended && program.help.shown) {
      const DesktopWords words = desktop_.words;
      // The help picture is pasted with its white opaque, so it hides the ordinary clocks beneath
      // it.
      Paste(screen, pictures::MakeHelpPicture(pictureSet, words.logonCaption), program.help.left,
            program.help.top, false);
    }
  }
  drawClocks(true);
  return screen;
}

std::chrono::steady_clock::time_point SimulatedProgram::Now() const {
  // This is the desktop's own elapsed time, not the real steady clock, so a wait measured with it
  // moves on through Pass() and need not take real time.
  return std::chrono::steady_clock::time_point(desktop_.Elapsed());
}

void SimulatedProgram::Pass(std::chrono::milliseconds duration) { desktop_.Advance(duration); }

void SimulatedProgram::MoveTo(ScreenPoint point) { desktop_.MovePointer({point.x, point.y}); }

void SimulatedProgram::Press(unsigned button) { desktop_.Press(ButtonOf(button)); }

void SimulatedProgram::Release(unsigned button) { desktop_.Release(ButtonOf(button)); }

unsigned long SimulatedProgram::WindowUnderPointer() {
  // The answer is 1 over any clock and 0 elsewhere; it does not tell two clocks apart.
  return desktop_.ClockAt(desktop_.Pointer()) != nullptr ? 1 : 0;
}

}  // namespace tavorin::e2e
