// Every behaviour a user meets on the face and the help window, as one table of
// scenarios run against both programs: the Windows build under Wine and the
// Linux build, each on a display of its own, used through the X server's
// pointer and judged by the screen, the window system and the stored settings.
// A program that cannot show what a scenario needs skips it by name, with why.
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/face_layout.h"
#include "core/help_layout.h"
#include "harness/logon_words.h"
#include "harness/pointer_gestures.h"
#include "harness/program_checks.h"
#include "harness/program_under_test.h"
#include "pictures/face_composer.h"
#include "pictures/help_picture.h"
#include "settings/problem_notice.h"
#include "support/wait.h"
#include "support/xvfb_display.h"

namespace tavorin::e2e {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;
using support::Ability;
using support::CellCentre;
using support::ClockProgram;
using support::ClockWindow;
using support::DateOrder;
using support::FaceTextsBetween;
using support::kEffectTimeout;
using support::kQuiet;
using support::kTickTimeout;
using support::ScreenPoint;
using support::StoredSettings;
using support::With;
using support::XDisplay;
using support::XvfbDisplay;

// What a first start stores, and the start of most scenarios (without the help window).
const StoredSettings kFirstStart{{"Left", "0"},       {"Top", "0"},         {"AmerEuro", "True"},
                                 {"TopMost", "True"}, {"Startup", "False"}, {"ShowAbout", "1"}};
// The middles of the help window's box and Close, in its client area at 100 %.
constexpr ScreenPoint MiddleOf(const DesignRect& place) {
  return {place.left + place.width / 2, place.top + place.height / 2};
}
constexpr ScreenPoint kHelpBox = MiddleOf(kHelpBoxPlace);
constexpr ScreenPoint kHelpClose = MiddleOf(kHelpClosePlace);
constexpr ScreenPoint kHelpCaption = MiddleOf(kHelpLabelPlace);

class ScenarioTest;
struct Scenario {
  const char* name;
  void (*run)(ScenarioTest& test);
};

void PrintTo(const Scenario& scenario, std::ostream* out) { *out << scenario.name; }

class ScenarioTest : public ProgramTest<Scenario> {
 public:
  // Stores `stored` (nothing stored when empty) and starts the clock; a fatal
  // failure when it does not come up with a readable face.
  void Start(const StoredSettings& stored,
             const std::map<std::string, std::string>& environment = {}) {
    program().StoreSettings(stored);
    Restart(environment);
  }

  // Starts the clock on what is stored now.
  void Restart(const std::map<std::string, std::string>& environment = {}) {
    program().StartClock(environment);
    const std::optional<ClockWindow> window = program().WaitForClockFace();
    ASSERT_TRUE(window.has_value())
        << "no running " << program().Name() << " clock with a readable face; the clock is "
        << program().ClockState();
    window_ = *window;
  }

  ClockWindow Clock() { return program().FindClockWindow(); }
  ClockWindow Help() { return program().FindHelpWindow(); }
  ScreenPoint Face() const { return {window_.clientLeft, window_.clientTop}; }
  const ClockWindow& StartedWindow() const { return window_; }

  std::string Stored(const std::string& key) {
    const auto stored = program().ReadStoredSettings();
    if (!stored || stored->count(key) == 0) {
      return "<missing>";
    }
    return stored->at(key);
  }

  void ClickCell(int index, unsigned button = XDisplay::kLeftButton) {
    e2e::ClickCell(program(), Face(), index, button);
  }
  void ClickInHelp(ScreenPoint point) {
    const ClockWindow help = Help();
    program().hand().Click({help.clientLeft + point.x, help.clientTop + point.y},
                           XDisplay::kLeftButton);
    ParkPointer();
  }
  void ParkPointer() { e2e::ParkPointer(program()); }

  bool Soon(const std::function<bool()>& condition) {
    return program().Wait(condition, kEffectTimeout);
  }

  // Waits until the store holds exactly `expected`.
  void ExpectStoreBecomes(const StoredSettings& expected) {
    EXPECT_TRUE(StoreBecomes(program(), expected));
  }

  template <typename Candidates>
  ::testing::AssertionResult FaceShows(Candidates candidates) {
    return e2e::FaceShows(program(), Clock(), candidates);
  }
  ::testing::AssertionResult FaceShowsTheTime(DateOrder order) {
    return e2e::FaceShowsTheTime(program(), Clock(), order);
  }

  // The tooltip of `cell`, where the program lets a test read it; nothing otherwise.
  std::optional<std::string> Tooltip(int cell) {
    if (!program().WhyNot(Ability::ReadTooltips).empty()) {
      return std::nullopt;
    }
    return program().TooltipOf(cell).value_or("<none>");
  }
  // Start at logon in the words of this program's desktop.
  const LogonWords& Words() const {
    return std::get<Build>(GetParam()) == Build::Linux ? kLinuxWords : kWindowsWords;
  }
  void ExpectTooltip(int cell, std::string_view text) {
    if (const auto tip = Tooltip(cell)) {
      EXPECT_EQ(*tip, text) << "tooltip of cell " << cell;
    }
  }

 private:
  ClockWindow window_;
};

TEST_P(ScenarioTest, Run) { std::get<Scenario>(GetParam()).run(*this); }

// --- The scenarios ----------------------------------------------------------------------------

void FirstStartStoresTheDefaultsAndOpensTheHelpCentred(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start({}));
  t.ExpectStoreBecomes(kFirstStart);
  EXPECT_TRUE(t.FaceShowsTheTime(DateOrder::MonthFirst));
  EXPECT_FALSE(t.program().LogonCommand().has_value());

  ClockWindow help;
  ASSERT_TRUE(t.Soon([&] { return (help = t.Help()).visible; }));
  EXPECT_EQ(help.title, "About");
  EXPECT_TRUE(help.taskbar);
  // Centred on the screen; a title bar above the client area moves its middle a little.
  EXPECT_NEAR(help.clientLeft * 2 + help.clientWidth, XvfbDisplay::kWidth, 10);
  EXPECT_NEAR(help.clientTop * 2 + help.clientHeight, XvfbDisplay::kHeight, 40);
}

void ClockIsABorderlessKeepAboveStripAtTheStoredPlace(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(With(kQuiet, {{"Left", "1500"}, {"Top", "3000"}})));
  const ClockWindow clock = t.Clock();
  EXPECT_EQ(clock.title, "Form1");
  EXPECT_TRUE(clock.keepAbove);
  EXPECT_FALSE(clock.taskbar);
  EXPECT_EQ(clock.clientLeft, 100);
  EXPECT_EQ(clock.clientTop, 200);
  // The Linux window is the face and no more, so window managers that keep a whole
  // window on the screen still let the face reach every edge.
  const bool faceOnly = t.program().Name() == "linux";
  EXPECT_EQ(clock.clientWidth, faceOnly ? kFaceWidth : kClockClientWidth);
  EXPECT_EQ(clock.clientHeight, faceOnly ? kFaceHeight : kClockClientHeight);
  EXPECT_FALSE(t.Help().visible);
  t.ExpectStoreBecomes(With(kQuiet, {{"Left", "1500"}, {"Top", "3000"}}));
}

void WhiteLetsTheDesktopThroughForSightAndPointer(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(With(kQuiet, {{"Left", "1500"}, {"Top", "1500"}})));
  support::Hand& x = t.program().hand();
  const support::Image screen = t.program().Capture();
  const support::Rgb desktop = screen.At(screen.width - 1, screen.height - 1);
  ASSERT_NE(desktop, support::kWhite) << "the desktop must differ from white";
  const ScreenPoint face = t.Face();
  // Right of the face and below it the picture is white; so is the left cap's corner.
  for (const ScreenPoint white :
       {ScreenPoint{face.x + kClockClientWidth - 1, face.y + 10},
        ScreenPoint{face.x + 100, face.y + kClockClientHeight - 1}, ScreenPoint{face.x, face.y}}) {
    EXPECT_EQ(screen.At(white.x, white.y), desktop) << "at " << white.x << "," << white.y;
    x.MoveTo(white);
    EXPECT_EQ(x.WindowUnderPointer(), 0U) << "at " << white.x << "," << white.y;
  }
  x.MoveTo(CellCentre(face, kMoveCell));
  EXPECT_NE(x.WindowUnderPointer(), 0U) << "the face itself takes the pointer";
}

void FaceShowsAFakedDateInTheStoredOrder(ScenarioTest& t) {
  if (std::string_view(TAVORIN_E2E_LIBFAKETIME).empty()) {
    GTEST_SKIP() << "libfaketime is not installed";
  }
  // A date whose day and month differ, so that the order shows.
  const std::time_t launched = std::time(nullptr);
  ASSERT_NO_FATAL_FAILURE(
      t.Start(With(kQuiet, {{"AmerEuro", "False"}}), {{"LD_PRELOAD", TAVORIN_E2E_LIBFAKETIME},
                                                      {"FAKETIME", "@2000-07-08 12:34:56"},
                                                      {"FAKETIME_DONT_FAKE_MONOTONIC", "1"}}));
  EXPECT_TRUE(t.FaceShows([&] {
    std::tm local{};
    strptime("2000-07-08 12:34:56", "%Y-%m-%d %H:%M:%S", &local);
    local.tm_isdst = -1;
    const std::time_t start = std::mktime(&local);
    return FaceTextsBetween(start, start + (std::time(nullptr) - launched) + 1,
                            DateOrder::DayFirst);
  }));
}

void SwapCellSwapsDayAndMonthBothWays(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  t.ClickCell(kSwapCell);
  EXPECT_TRUE(t.Soon([&] { return t.Stored("AmerEuro") == "False"; }));
  EXPECT_TRUE(t.FaceShowsTheTime(DateOrder::DayFirst));
  t.ExpectTooltip(6, kTipDay);
  t.ExpectTooltip(8, kTipMonth);

  t.ClickCell(kSwapCell, XDisplay::kRightButton);
  EXPECT_TRUE(t.Soon([&] { return t.Stored("AmerEuro") == "True"; }));
  EXPECT_TRUE(t.FaceShowsTheTime(DateOrder::MonthFirst));
  t.ExpectTooltip(6, kTipMonth);
  t.ExpectStoreBecomes(kQuiet);
}

void TopMostCellTogglesTheBandWithAnyButton(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  ASSERT_TRUE(t.Clock().keepAbove);
  t.ClickCell(kTopMostCell, XDisplay::kRightButton);
  EXPECT_TRUE(t.Soon([&] { return !t.Clock().keepAbove; }));
  EXPECT_TRUE(t.Soon([&] { return t.Stored("TopMost") == "False"; }));
  t.ExpectTooltip(kTopMostCell, kTipTopMost);

  t.ClickCell(kTopMostCell, XDisplay::kMiddleButton);
  EXPECT_TRUE(t.Soon([&] { return t.Clock().keepAbove; }));
  t.ExpectTooltip(kTopMostCell, kTipNotTopMost);
  t.ExpectStoreBecomes(kQuiet);
}

void StoredTopMostFalseStartsOutOfTheBand(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(With(kQuiet, {{"TopMost", "False"}})));
  EXPECT_FALSE(t.Clock().keepAbove);
  t.ExpectTooltip(kTopMostCell, kTipTopMost);
}

void RunAtLogonCellTogglesTheLogonEntry(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  const std::string own = t.program().OwnCommand();
  std::optional<std::string> logon;
  t.ClickCell(kRunAtLogonCell, XDisplay::kMiddleButton);
  EXPECT_TRUE(t.Soon([&] { return (logon = t.program().LogonCommand()) == own; }))
      << "logon runs " << logon.value_or("(nothing)") << ", expected " << own;
  EXPECT_TRUE(t.Soon([&] { return t.Stored("Startup") == "True"; }));
  t.ExpectTooltip(kRunAtLogonCell, kTipRunManually);

  t.ClickCell(kRunAtLogonCell);
  EXPECT_TRUE(t.Soon([&] { return !(logon = t.program().LogonCommand()).has_value(); }))
      << "logon still runs " << logon.value_or("(nothing)");
  t.ExpectTooltip(kRunAtLogonCell, t.Words().tip);
  t.ExpectStoreBecomes(kQuiet);
}

// A start only reads start at logon: a stored "on" with nothing in the desktop's
// store (the user removed it there) makes no entry, and the flag follows the desktop.
void AStartMakesNoLogonEntryAndFollowsWhatTheDesktopHolds(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(With(kQuiet, {{"Startup", "True"}})));
  EXPECT_TRUE(t.Soon([&] { return t.Stored("Startup") == "False"; }));
  EXPECT_EQ(t.program().LogonEntryText(), "");
  t.ExpectTooltip(kRunAtLogonCell, t.Words().tip);
}

// The packaged launcher copied into the autostart folder, a Run value typed by hand:
// the user's own start at logon counts as on and stays as written until the first
// colon is pressed.
void AStartAtLogonTheUserMadeIsKeptAndCountsAsOn(ScenarioTest& t) {
  t.program().MakeOwnLogonEntry();
  const std::string made = t.program().LogonEntryText();
  ASSERT_FALSE(made.empty());
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  EXPECT_TRUE(t.Soon([&] { return t.Stored("Startup") == "True"; }));
  t.ExpectTooltip(kRunAtLogonCell, kTipRunManually);
  EXPECT_EQ(t.program().LogonEntryText(), made);
  t.ClickCell(kExitCell);
  ASSERT_TRUE(t.program().ClockEnds(kEffectTimeout));
  EXPECT_EQ(t.program().LogonEntryText(), made);
  t.program().SimulateLogon();
  const std::optional<ClockWindow> started = t.program().WaitForClockFace();
  ASSERT_TRUE(started.has_value()) << "the user's start at logon started no clock";

  // The clock the logon started: the first colon turns the user's start off.
  e2e::ClickCell(t.program(), {started->clientLeft, started->clientTop}, kRunAtLogonCell);
  std::optional<std::string> logon;
  EXPECT_TRUE(t.Soon([&] { return !(logon = t.program().LogonCommand()).has_value(); }))
      << "logon still runs " << logon.value_or("(nothing)");
  EXPECT_TRUE(t.Soon([&] { return t.Stored("Startup") == "False"; }));
  e2e::ClickCell(t.program(), {started->clientLeft, started->clientTop}, kExitCell);
  EXPECT_TRUE(t.Soon([&] { return !t.Clock().found; }));
}

void ALogonStartTurnedOffInTheDesktopSettingsStaysOffAndSaysSo(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  t.ClickCell(kRunAtLogonCell);
  ASSERT_TRUE(t.Soon([&] { return t.Stored("Startup") == "True"; }));
  t.ClickCell(kExitCell);
  ASSERT_TRUE(t.program().ClockEnds(kEffectTimeout));
  t.program().TurnOffInDesktopStartupSettings();
  ASSERT_NO_FATAL_FAILURE(t.Restart());
  // The clock's entry is there; the user's switch holds it off.
  EXPECT_TRUE(t.Soon([&] { return t.Stored("Startup") == "True"; }));
  t.ExpectTooltip(kRunAtLogonCell, t.Words().blockedTip);
  EXPECT_EQ(t.program().LogonCommand(), std::nullopt);
  EXPECT_TRUE(t.program().TurnedOffInDesktopStartupSettings());

  // Off and on again from the face: never over the user's switch.
  t.ClickCell(kRunAtLogonCell);
  EXPECT_TRUE(t.Soon([&] { return t.Stored("Startup") == "False"; }));
  t.ExpectTooltip(kRunAtLogonCell, t.Words().tip);
  t.ClickCell(kRunAtLogonCell);
  EXPECT_TRUE(t.Soon([&] { return t.Stored("Startup") == "True"; }));
  t.ExpectTooltip(kRunAtLogonCell, t.Words().blockedTip);
  EXPECT_EQ(t.program().LogonCommand(), std::nullopt);
  EXPECT_TRUE(t.program().TurnedOffInDesktopStartupSettings());
}

// The user signs out (the clock ends) and in again: one clock while start at logon
// is on, none once it is off.
void SigningInAgainStartsTheClockOnlyWhileItIsOn(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  t.ClickCell(kRunAtLogonCell);
  ASSERT_TRUE(t.Soon([&] { return t.Stored("Startup") == "True"; }));
  t.ClickCell(kExitCell);
  ASSERT_TRUE(t.program().ClockEnds(kEffectTimeout));
  t.program().SimulateLogon();
  EXPECT_TRUE(t.program().Wait([&] { return t.Clock().visible; }, support::kStartTimeout))
      << "start at logon is on, yet signing in started no clock";

  // The clock the logon started, at the same place: turned off, then ended; the
  // window going is the sign, as the desktop started this process, not the test.
  t.ClickCell(kRunAtLogonCell);
  ASSERT_TRUE(t.Soon([&] { return t.Stored("Startup") == "False"; }));
  t.ClickCell(kExitCell);
  ASSERT_TRUE(t.Soon([&] { return !t.Clock().found; }));
  t.program().SimulateLogon();
  EXPECT_FALSE(t.program().Wait([&] { return t.Clock().found; }, std::chrono::seconds(5)))
      << "start at logon is off, yet signing in started a clock";
}

void MoveCellDragsTheWindowAndTheReleaseSavesWhereItStands(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(With(kQuiet, {{"Left", "1500"}, {"Top", "750"}})));
  const ScreenPoint from = CellCentre(t.Face(), kMoveCell);
  t.program().hand().Drag(from, {from.x + 200, from.y + 150}, XDisplay::kLeftButton);
  t.ParkPointer();

  ClockWindow clock;
  EXPECT_TRUE(t.Soon([&] {
    clock = t.Clock();
    return clock.clientLeft == 300 && clock.clientTop == 200;
  })) << "clock at "
      << clock.clientLeft << "," << clock.clientTop;
  t.ExpectStoreBecomes(With(kQuiet, {{"Left", "4500"}, {"Top", "3000"}}));

  // The next start opens where the drag left it.
  t.program().hand().Click(CellCentre({300, 200}, kExitCell), XDisplay::kLeftButton);
  ASSERT_TRUE(t.program().ClockEnds(kEffectTimeout));
  ASSERT_NO_FATAL_FAILURE(t.Restart());
  EXPECT_EQ(t.StartedWindow().clientLeft, 300);
  EXPECT_EQ(t.StartedWindow().clientTop, 200);
}

// A value written behind the clock's back (by another clock of the user's, say) stays:
// a save writes only what this clock changed. The swap's save shows the release's.
void DragWithTheRightButtonMovesNothingAndItsReleaseWritesNothing(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(With(kQuiet, {{"Left", "1500"}, {"Top", "750"}})));
  t.program().StoreSettings(With(kQuiet, {{"Left", "12345"}, {"Top", "750"}}));
  const ScreenPoint from = CellCentre(t.Face(), kMoveCell);
  t.program().hand().Drag(from, {from.x + 200, from.y + 150}, XDisplay::kRightButton);
  t.ParkPointer();
  t.ClickCell(kSwapCell);

  t.ExpectStoreBecomes(With(kQuiet, {{"Left", "12345"}, {"Top", "750"}, {"AmerEuro", "False"}}));
  const ClockWindow clock = t.Clock();
  EXPECT_EQ(clock.clientLeft, 100);
  EXPECT_EQ(clock.clientTop, 50);
}

void DigitCellRunsNothingAndItsReleaseWritesNothing(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  t.program().StoreSettings(With(kQuiet, {{"Left", "12345"}}));  // another clock's value
  t.ClickCell(3, XDisplay::kRightButton);
  t.ClickCell(kSwapCell);
  t.ExpectStoreBecomes(With(kQuiet, {{"Left", "12345"}, {"AmerEuro", "False"}}));
  const ClockWindow clock = t.Clock();
  EXPECT_TRUE(clock.visible);
  EXPECT_TRUE(clock.keepAbove);
  EXPECT_FALSE(t.Help().visible);
}

void HelpCellShowsTheHelpWindow(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  ASSERT_FALSE(t.Help().visible);
  for (int press = 1; press <= 2; ++press) {
    t.ClickCell(kHelpCell);
    EXPECT_TRUE(t.Soon([&] { return t.Help().visible; })) << "press " << press;
  }
}

void HelpBoxDecidesTheNextStartAndCloseHidesIt(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start({}));  // a first start: the help window opens, box ticked
  ASSERT_TRUE(t.Soon([&] { return t.program().HelpWindowFirstPlaced(); }));

  t.ClickInHelp(kHelpBox);
  EXPECT_TRUE(t.Soon([&] { return t.Stored("ShowAbout") == "0"; }));
  EXPECT_TRUE(t.Help().visible);  // the box only decides the next start
  t.ClickInHelp(kHelpBox);
  EXPECT_TRUE(t.Soon([&] { return t.Stored("ShowAbout") == "1"; }));
  t.ClickInHelp(kHelpBox);
  ASSERT_TRUE(t.Soon([&] { return t.Stored("ShowAbout") == "0"; }));

  t.ClickInHelp(kHelpClose);
  EXPECT_TRUE(t.Soon([&] { return !t.Help().visible; }));
  EXPECT_TRUE(t.Clock().visible);

  t.ClickCell(kExitCell);
  ASSERT_TRUE(t.program().ClockEnds(kEffectTimeout));
  ASSERT_NO_FATAL_FAILURE(t.Restart());
  EXPECT_FALSE(t.program().Wait([&] { return t.Help().visible; }, std::chrono::seconds(2)));
}

void HelpCloseBoxHidesItAndTheClockRunsOn(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start({}));
  ASSERT_TRUE(t.Soon([&] { return t.Help().visible; }));
  t.program().CloseHelpWindowByItsCloseBox();
  EXPECT_TRUE(t.Soon([&] { return !t.Help().visible; }));
  EXPECT_FALSE(t.program().ClockEnds(std::chrono::seconds(1)));
  EXPECT_TRUE(t.Clock().visible);
  t.ClickCell(kHelpCell);
  EXPECT_TRUE(t.Soon([&] { return t.Help().visible; }));
}

// A click on the box's caption turns the box over, as on any dialog; a pointer user sees
// no focus ring (the keyboard route's rows see it).
void HelpCaptionClickTurnsTheBoxOver(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start({}));
  ASSERT_TRUE(t.Soon([&] { return t.program().HelpWindowFirstPlaced(); }));
  t.ClickInHelp(kHelpCaption);
  EXPECT_TRUE(t.Soon([&] { return t.Stored("ShowAbout") == "0"; }));
  t.ClickInHelp(kHelpCaption);
  EXPECT_TRUE(t.Soon([&] { return t.Stored("ShowAbout") == "1"; }));
  const ClockWindow help = t.Help();
  const support::Image screen = t.program().Screenshot();
  constexpr support::Rgb kRing{0, 84, 196};
  EXPECT_NE(screen.At(help.clientLeft + kHelpClosePlace.left - 2,
                      help.clientTop + kHelpClosePlace.top + kHelpClosePlace.height / 2),
            kRing);
  EXPECT_NE(screen.At(help.clientLeft + kHelpBoxPlace.left + kHelpBoxPlace.width / 2,
                      help.clientTop + kHelpBoxPlace.top - 2),
            kRing);
}

// The keys as any dialog has them: Close has the focus, Tab takes it to the box and
// Space turns the box over; Enter presses Close, the default, wherever the focus is; Esc
// does what the close box does.
void HelpKeysDoWhatTheirControlsDo(ScenarioTest& t) {
  if (const std::string why = t.program().WhyNot(Ability::TypeKeys); !why.empty()) {
    GTEST_SKIP() << t.program().Name() << ": " << why;
  }
  ASSERT_NO_FATAL_FAILURE(t.Start({}));
  ASSERT_TRUE(t.Soon([&] { return t.program().HelpWindowFirstPlaced(); }));
  XDisplay& x = t.program().x();
  x.TapKey(XK_Tab);
  x.TapKey(XK_space);
  EXPECT_TRUE(t.Soon([&] { return t.Stored("ShowAbout") == "0"; }));
  x.TapKey(XK_Return);
  EXPECT_TRUE(t.Soon([&] { return !t.Help().visible; }));
  t.ClickCell(kHelpCell);
  ASSERT_TRUE(t.Soon([&] { return t.Help().visible; }));
  x.TapKey(XK_Escape);
  EXPECT_TRUE(t.Soon([&] { return !t.Help().visible; }));
  EXPECT_TRUE(t.Clock().visible);
  EXPECT_EQ(t.Stored("ShowAbout"), "0") << "neither Enter nor Esc touches the box";
}

void HideCellHidesTheClockForTenSeconds(ScenarioTest& t) {
  // Pressed within the first ten seconds after start-up: the hide is its own ten seconds.
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  const auto pressed = t.program().Now();
  t.ClickCell(kHideCell);
  ASSERT_TRUE(t.Soon([&] { return !t.Clock().visible; }));
  ASSERT_TRUE(t.program().Wait([&] { return t.Clock().visible; }, std::chrono::seconds(40)));
  const double seconds =
      static_cast<double>(duration_cast<milliseconds>(t.program().Now() - pressed).count()) / 1000;
  // Measured from before the press to after the window was seen again, so never
  // less than ten seconds; a busy machine adds to it.
  EXPECT_GE(seconds, 9.5);
  EXPECT_LE(seconds, 25.0);
  EXPECT_TRUE(t.Clock().keepAbove);
}

void ExitCellEndsAtOnceWithBothWindowsAndWritesNothing(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start({}));  // with the help window open
  ASSERT_TRUE(t.Soon([&] { return t.Help().visible; }));
  // Start-up has saved; a value changed behind the clock's back shows any later save.
  t.ExpectStoreBecomes(kFirstStart);
  t.program().StoreSettings(With(kFirstStart, {{"Left", "12345"}}));

  t.ClickCell(kExitCell, XDisplay::kMiddleButton);
  EXPECT_TRUE(t.program().ClockEnds(kEffectTimeout));
  EXPECT_FALSE(t.Help().found);
  EXPECT_FALSE(t.Clock().found);
  EXPECT_EQ(t.Stored("Left"), "12345");
}

void APlaceOffEveryMonitorIsBroughtIntoViewAndKeptInStore(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(With(kQuiet, {{"Top", "-150000"}})));
  const ClockWindow clock = t.Clock();
  EXPECT_GE(clock.clientTop, 0);
  EXPECT_GE(clock.clientLeft, 0);
  EXPECT_LE(clock.clientLeft + kClockClientWidth, XvfbDisplay::kWidth);
  EXPECT_LE(clock.clientTop + kClockClientHeight, XvfbDisplay::kHeight);
  // Start-up saved, but not over the place it could not show: that waits until
  // the user acts on the face.
  EXPECT_EQ(t.Stored("Top"), "-150000");

  t.ClickCell(3);
  EXPECT_TRUE(t.Soon([&] { return t.Stored("Top") == std::to_string(clock.clientTop * 15); }))
      << "stored Top " << t.Stored("Top");
}

void ASecondStartShowsTheHiddenClockAndEndsWritingNothing(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  t.ClickCell(kHideCell);
  ASSERT_TRUE(t.Soon([&] { return !t.Clock().visible; }));
  // A value only this test writes: a second clock's start-up would overwrite it.
  t.program().StoreSettings(With(kQuiet, {{"AmerEuro", "Untouched"}}));

  const auto started = t.program().Now();
  EXPECT_EQ(t.program().StartAnotherClock(kEffectTimeout), 0);
  EXPECT_TRUE(t.Soon([&] { return t.Clock().visible; }));
  EXPECT_LT(t.program().Now() - started, std::chrono::seconds(8))
      << "not shown before the hide ended";
  EXPECT_EQ(t.Stored("AmerEuro"), "Untouched");
  EXPECT_FALSE(t.program().ClockEnds(std::chrono::milliseconds(500)));
}

void EveryCellHasItsTooltip(ScenarioTest& t) {
  if (const std::string why = t.program().WhyNot(Ability::ReadTooltips); !why.empty()) {
    GTEST_SKIP() << t.program().Name() << ": " << why;
  }
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  std::map<int, std::string> expected;
  for (const FaceCell& cell : kFaceCells) {
    expected[cell.index] = std::string(cell.tooltip);
  }
  expected[6] = expected[7] = kTipMonth;
  expected[8] = expected[9] = kTipDay;
  expected[kRunAtLogonCell] = t.Words().tip;
  expected[kTopMostCell] = kTipNotTopMost;
  EXPECT_EQ(t.program().Tooltips(), expected);
}

// The help picture names the logon cell in the desktop's words, pixel for pixel as the
// pictures library draws it with them (the tips' words are checked where they change).
void HelpPictureCaptionsTheLogonCellInTheDesktopsWords(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  t.ClickCell(kHelpCell);
  ClockWindow help;
  ASSERT_TRUE(t.Soon([&] { return (help = t.Help()).visible; }));
  const pictures::RgbImage expected = pictures::MakeHelpPicture(
      pictures::MakeFacePictureSet(pictures::kDesignScale), t.Words().caption);
  std::string mismatch;
  EXPECT_TRUE(t.Soon([&] {
    const support::Image screen = t.program().Capture();
    for (int y = 0; y < expected.height(); ++y) {
      for (int x = 0; x < expected.width(); ++x) {
        const pictures::Rgb want = expected.At(x, y);
        const support::Rgb got = screen.At(help.clientLeft + x, help.clientTop + y);
        if (got.r != want.r || got.g != want.g || got.b != want.b) {
          mismatch = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
          return false;
        }
      }
    }
    return true;
  })) << "the help picture differs first at "
      << mismatch;
}

void HoveringACellShowsATip(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  EXPECT_FALSE(t.program().TooltipShown());
  t.program().hand().MoveTo(CellCentre(t.Face(), kExitCell));
  EXPECT_TRUE(t.Soon([&] { return t.program().TooltipShown(); }));
}

// The help window's Close closes it, which leaves the clock the active window; a left
// press on the second colon, held while it takes effect, whose release lands just off
// the face; then a click on the first slash. The slash must swap the date order and
// nothing else: the press on the colon did not stay behind.
void APressWhoseReleaseIsLostDoesNotTakeTheNextPress(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start({}));  // the help window opens at a first start
  ASSERT_TRUE(t.Soon([&] { return t.Help().visible; }));
  t.ClickInHelp(kHelpClose);
  ASSERT_TRUE(t.Soon([&] { return !t.Help().visible; }));
  ASSERT_EQ(t.Stored("TopMost"), "True");

  support::Hand& x = t.program().hand();
  const ScreenPoint face = t.Face();
  x.MoveTo({face.x + 90, face.y + 19});
  x.Press(XDisplay::kLeftButton);
  // Held as a hand holds it: the band change has run before the pointer moves on.
  // Under Wine it remaps the clock's X window, which cancels the press and ends the
  // X server's hold on the pointer, so the release over the see-through margin goes
  // to the desktop and the clock never gets it.
  ASSERT_TRUE(t.Soon([&] { return t.Stored("TopMost") == "False"; }));
  x.MoveTo({face.x + 90, face.y + 44});
  x.Release(XDisplay::kLeftButton);

  x.Click({face.x + 184, face.y + 19}, XDisplay::kLeftButton);
  t.ParkPointer();
  EXPECT_TRUE(t.Soon([&] { return t.Stored("AmerEuro") == "False"; }))
      << "the slash ran another cell's command";
  EXPECT_EQ(t.Stored("TopMost"), "False");
  EXPECT_FALSE(t.Clock().keepAbove);
}

// Left held on a digit, the pointer slides onto the first slash and the right button
// goes down there: the second press belongs to the digit that holds the pointer, so
// nothing swaps, and each release saves. Then a click of its own on the slash swaps.
void ASecondPressWhileOneIsHeldGoesToTheHeldCell(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  t.program().StoreSettings(With(kQuiet, {{"Left", "12345"}}));  // another clock's value
  support::Hand& x = t.program().hand();
  x.MoveTo(CellCentre(t.Face(), 6));
  x.Press(XDisplay::kLeftButton);
  x.MoveTo(CellCentre(t.Face(), kSwapCell));
  x.Press(XDisplay::kRightButton);
  x.Release(XDisplay::kRightButton);
  x.Release(XDisplay::kLeftButton);
  t.ParkPointer();

  t.ClickCell(kSwapCell);
  EXPECT_TRUE(StoreBecomes(t.program(), With(kQuiet, {{"Left", "12345"}, {"AmerEuro", "False"}})))
      << "the first swap went to the held digit, or a save wrote what it had not changed";
}

// A press on the left end cap hides the clock with the button still down, so its
// release never reaches the clock. Brought back by a second start, the clock takes the
// next press as a fresh one.
void AHideDuringAPressLeavesNoPressBehind(ScenarioTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  support::Hand& x = t.program().hand();
  x.MoveTo(CellCentre(t.Face(), kHideCell));
  x.Press(XDisplay::kLeftButton);
  ASSERT_TRUE(t.Soon([&] { return !t.Clock().visible; }));
  x.Release(XDisplay::kLeftButton);
  t.ParkPointer();
  EXPECT_EQ(t.program().StartAnotherClock(kEffectTimeout), 0);
  ASSERT_TRUE(t.Soon([&] { return t.Clock().visible; }));

  t.ClickCell(kSwapCell);
  EXPECT_TRUE(t.Soon([&] { return t.Stored("AmerEuro") == "False"; }))
      << "the slash's press went to the hidden press's cell";
  EXPECT_EQ(t.Stored("TopMost"), "True");
  EXPECT_TRUE(t.Clock().visible);
}

// Where the note of a problem begins on the screen: the first row drawn within the area
// from `from` to `to` (the corner of a note, the tip of a balloon's stem), and where in
// that row; nothing while the area shows only the desktop.
std::optional<ScreenPoint> NoteStart(const support::Image& screen, ScreenPoint from,
                                     ScreenPoint to) {
  const support::Rgb desktop = screen.At(to.x, to.y);  // beyond any note
  for (int y = from.y; y < to.y; ++y) {
    for (int x = from.x; x < to.x; ++x) {
      if (screen.Contains(x, y) && !(screen.At(x, y) == desktop)) {
        return ScreenPoint{x, y};
      }
    }
  }
  return std::nullopt;
}

// A store the clock cannot write is told in a note of its own under the whole face, from
// its left end, a small gap between: the note is of the clock, not of one hot spot.
void AFailedSaveIsToldInANoteUnderTheFaceFromItsLeftEnd(ScenarioTest& t) {
  if (const std::string why = t.program().WhyNot(Ability::ShowNotes); !why.empty()) {
    GTEST_SKIP() << t.program().Name() << ": " << why;
  }
  ASSERT_NO_FATAL_FAILURE(t.Start(With(kQuiet, {{"Left", "1500"}, {"Top", "3000"}})));
  ASSERT_TRUE(t.program().RefuseSettingsWrites());
  t.ClickCell(kSwapCell);  // its save fails
  const ScreenPoint face = t.Face();
  const ScreenPoint hung{face.x, face.y + kFaceHeight + kNoteGap};  // where the rule hangs it
  std::optional<ScreenPoint> note;
  ASSERT_TRUE(t.program().Wait(
      [&] {
        note = NoteStart(t.program().Capture(), {face.x - 40, face.y + kFaceHeight},
                         {face.x + 600, face.y + kFaceHeight + 300});
        return note.has_value();
      },
      kEffectTimeout))
      << "no note under the face at " << face.x << "," << face.y;
  // A note's corner stands there; a balloon's stem has its tip a pixel or two within.
  EXPECT_GE(note->y, hung.y);
  EXPECT_LE(note->y, hung.y + 2);
  EXPECT_NEAR(note->x, hung.x, 2);
}

const Scenario kScenarios[] = {
    {"FirstStartStoresTheDefaultsAndOpensTheHelpCentred",
     FirstStartStoresTheDefaultsAndOpensTheHelpCentred},
    {"ClockIsABorderlessKeepAboveStripAtTheStoredPlace",
     ClockIsABorderlessKeepAboveStripAtTheStoredPlace},
    {"WhiteLetsTheDesktopThroughForSightAndPointer", WhiteLetsTheDesktopThroughForSightAndPointer},
    {"FaceShowsAFakedDateInTheStoredOrder", FaceShowsAFakedDateInTheStoredOrder},
    {"SwapCellSwapsDayAndMonthBothWays", SwapCellSwapsDayAndMonthBothWays},
    {"TopMostCellTogglesTheBandWithAnyButton", TopMostCellTogglesTheBandWithAnyButton},
    {"StoredTopMostFalseStartsOutOfTheBand", StoredTopMostFalseStartsOutOfTheBand},
    {"RunAtLogonCellTogglesTheLogonEntry", RunAtLogonCellTogglesTheLogonEntry},
    {"AStartMakesNoLogonEntryAndFollowsWhatTheDesktopHolds",
     AStartMakesNoLogonEntryAndFollowsWhatTheDesktopHolds},
    {"AStartAtLogonTheUserMadeIsKeptAndCountsAsOn", AStartAtLogonTheUserMadeIsKeptAndCountsAsOn},
    {"ALogonStartTurnedOffInTheDesktopSettingsStaysOffAndSaysSo",
     ALogonStartTurnedOffInTheDesktopSettingsStaysOffAndSaysSo},
    {"SigningInAgainStartsTheClockOnlyWhileItIsOn", SigningInAgainStartsTheClockOnlyWhileItIsOn},
    {"MoveCellDragsTheWindowAndTheReleaseSavesWhereItStands",
     MoveCellDragsTheWindowAndTheReleaseSavesWhereItStands},
    {"DragWithTheRightButtonMovesNothingAndItsReleaseWritesNothing",
     DragWithTheRightButtonMovesNothingAndItsReleaseWritesNothing},
    {"DigitCellRunsNothingAndItsReleaseWritesNothing",
     DigitCellRunsNothingAndItsReleaseWritesNothing},
    {"HelpCellShowsTheHelpWindow", HelpCellShowsTheHelpWindow},
    {"HelpBoxDecidesTheNextStartAndCloseHidesIt", HelpBoxDecidesTheNextStartAndCloseHidesIt},
    {"HelpCloseBoxHidesItAndTheClockRunsOn", HelpCloseBoxHidesItAndTheClockRunsOn},
    {"HelpKeysDoWhatTheirControlsDo", HelpKeysDoWhatTheirControlsDo},
    {"HelpCaptionClickTurnsTheBoxOver", HelpCaptionClickTurnsTheBoxOver},
    {"HideCellHidesTheClockForTenSeconds", HideCellHidesTheClockForTenSeconds},
    {"ExitCellEndsAtOnceWithBothWindowsAndWritesNothing",
     ExitCellEndsAtOnceWithBothWindowsAndWritesNothing},
    {"APlaceOffEveryMonitorIsBroughtIntoViewAndKeptInStore",
     APlaceOffEveryMonitorIsBroughtIntoViewAndKeptInStore},
    {"ASecondStartShowsTheHiddenClockAndEndsWritingNothing",
     ASecondStartShowsTheHiddenClockAndEndsWritingNothing},
    {"APressWhoseReleaseIsLostDoesNotTakeTheNextPress",
     APressWhoseReleaseIsLostDoesNotTakeTheNextPress},
    {"ASecondPressWhileOneIsHeldGoesToTheHeldCell", ASecondPressWhileOneIsHeldGoesToTheHeldCell},
    {"AHideDuringAPressLeavesNoPressBehind", AHideDuringAPressLeavesNoPressBehind},
    {"EveryCellHasItsTooltip", EveryCellHasItsTooltip},
    {"HelpPictureCaptionsTheLogonCellInTheDesktopsWords",
     HelpPictureCaptionsTheLogonCellInTheDesktopsWords},
    {"HoveringACellShowsATip", HoveringACellShowsATip},
    {"AFailedSaveIsToldInANoteUnderTheFaceFromItsLeftEnd",
     AFailedSaveIsToldInANoteUnderTheFaceFromItsLeftEnd},
};

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Build, Scenario>>& info) {
  return std::string(BuildName(std::get<Build>(info.param))) + "_" +
         std::get<Scenario>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, ScenarioTest,
                         ::testing::Combine(::testing::ValuesIn(kEveryProgram),
                                            ::testing::ValuesIn(kScenarios)),
                         CaseName);

}  // namespace
}  // namespace tavorin::e2e
