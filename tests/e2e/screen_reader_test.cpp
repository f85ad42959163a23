// The Linux clock as a blind user meets it: Orca itself, speaking to a null sound device,
// its speech read back from its debug output. Another window holds the focus, as on a
// desktop; the keys are real key presses through the X server. One Orca at a time: these
// tests hold the CTest resource lock "orca".
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/face_layout.h"
#include "core/help_layout.h"
#include "harness/configured_paths.h"
#include "harness/pointer_gestures.h"
#include "pictures/scaled_face.h"
#include "support/linux_clock.h"
#include "support/orca_session.h"
#include "support/temp_dir.h"
#include "support/wait.h"

namespace tavorin::e2e {
namespace {

using support::ChildProcess;
using support::ClockWindow;
using support::Command;
using support::kEffectTimeout;
using support::kStartTimeout;
using support::LinuxClock;
using support::OrcaSession;
using support::StoredSettings;
using support::WaitUntil;

// Day first, on top, not at logon, no help at the start.
const StoredSettings kDayFirst{{"Left", "150"},     {"Top", "150"},       {"AmerEuro", "False"},
                               {"TopMost", "True"}, {"Startup", "False"}, {"ShowAbout", "0"}};

// The focus ring's colour (platform/linux/clock_window.cpp).
constexpr support::Rgb kRing{0, 84, 196};

// The window the user works in: a GTK dialog, which Orca reads as it opens.
constexpr char kOtherTitle[] = "Other window";

class ScreenReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (ConfiguredLinuxPaths().exe.empty()) {
      GTEST_SKIP() << "this build has no Linux clock";
    }
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    clock_ = std::make_unique<LinuxClock>(std::string(test->test_suite_name()) + "." + test->name(),
                                          ConfiguredLinuxPaths());
  }

  void TearDown() override {
    other_.reset();
    if (orca_) {
      // What a blind user heard, in the test's log whether it passed or not.
      std::printf("Orca said:%s\n", orca_->Transcript(0).c_str());
    }
    orca_.reset();
    if (clock_) {
      clock_->Finish(HasFailure());
    }
  }

  void StartOrca() {
    orca_ = std::make_unique<OrcaSession>(clock_->ClientDisplay(),
                                          clock_->accessibility().SessionAddress(), work_.path(),
                                          clock_->evidence());
  }

  // The other window, with the focus; a fatal failure when Orca does not read it.
  void OpenOtherWindow() {
    const std::size_t from = orca_->Mark();
    other_ = std::make_unique<ChildProcess>(
        Command{{"zenity", "--info", "--title", kOtherTitle, "--text", "Proof of speech"},
                Desktop(),
                clock_->evidence() / "zenity.log"});
    ASSERT_TRUE(orca_->Hears("OK push button", from, kStartTimeout))
        << "Orca did not read the other window; it said:" << orca_->Transcript(from);
    ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() == kOtherTitle; }, kEffectTimeout));
  }

  // Starts the clock (its accessibility as the desktop sets it: on once a screen reader
  // runs) and waits for its face.
  void StartClock(const StoredSettings& stored = kDayFirst) {
    clock_->StoreSettings(stored);
    clock_->StartClock({{"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", ""}});
    ASSERT_TRUE(clock_->WaitForClockFace().has_value())
        << "no clock face; the clock is " << clock_->ClockState() << "\n"
        << clock_->ClockLog();
  }

  // The keyboard route: the program started again, as a desktop shortcut starts it.
  void TakeTheRoute() {
    const std::size_t from = orca_->Mark();
    ASSERT_EQ(clock_->StartAnotherClock(kStartTimeout), 0);
    ASSERT_TRUE(orca_->Hears("Hide For 10 Seconds push button", from, kEffectTimeout))
        << "Orca said:" << orca_->Transcript(from);
  }

  // Presses `keys` (xdotool's names: "Tab", "shift+Tab", "space") on the display.
  void Key(const std::string& keys) {
    Command press{{"xdotool", "key", "--clearmodifiers", keys}, Desktop(), {}};
    ASSERT_EQ(support::RunCommand(press, kEffectTimeout, work_.path() / "xdotool.txt").exitCode, 0);
  }

  // What Orca says right after `keys`, waited for until it holds `words`.
  ::testing::AssertionResult KeyIsHeard(const std::string& keys, const std::string& words) {
    const std::size_t from = orca_->Mark();
    Key(keys);
    if (orca_->Hears(words, from, kEffectTimeout)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "after " << keys << " Orca did not say \"" << words
                                         << "\"; it said:" << orca_->Transcript(from);
  }

  // The title of the window the window manager names active.
  std::string ActiveWindow() {
    Command ask{{"xdotool", "getactivewindow", "getwindowname"}, Desktop(), {}};
    std::string name = support::RunCommand(ask, kEffectTimeout, work_.path() / "active.txt").output;
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r')) {
      name.pop_back();
    }
    return name;
  }

  // Whether the clock is on the accessibility bus, as a screen reader lists programs.
  bool ClockOnTheBus() {
    for (const support::AccessibleObject& program : clock_->accessibility().Programs()) {
      if (clock_->accessibility().Facts(program).name == "Tavorin") {
        return true;
      }
    }
    return false;
  }

  // Whether the screen shows the focus ring round face cell `cell`: its blue at the
  // cell's top-left corner, on the face's own pixels.
  bool RingOn(int cell) {
    const ClockWindow window = clock_->FindClockWindow();
    const pictures::CellSpan span = pictures::ScaledCellByIndex(cell, pictures::kDesignScale);
    const support::Image screen = clock_->x().Screenshot();
    return screen.At(window.clientLeft + span.left, window.clientTop) == kRing &&
           screen.At(window.clientLeft + span.left + span.width - 1, window.clientTop + 20) ==
               kRing;
  }

  // Whether the help window shows the focus ring round the control at `place` (design
  // pixels: the test's display is at 100 %): above its middle, and left of its middle.
  // The box and Close stand close: each ring is looked for where the other's is not.
  bool HelpRingAbove(const DesignRect& place) {
    return HelpShows(place.left + place.width / 2, place.top - 2);
  }
  bool HelpRingLeftOf(const DesignRect& place) {
    return HelpShows(place.left - 2, place.top + place.height / 2);
  }
  bool HelpShows(int x, int y) {
    const ClockWindow help = clock_->FindHelpWindow();
    return clock_->x().Screenshot().At(help.clientLeft + x, help.clientTop + y) == kRing;
  }

  std::string Stored(const std::string& key) {
    const auto stored = clock_->ReadStoredSettings();
    return stored && stored->count(key) != 0 ? stored->at(key) : "<missing>";
  }

  std::map<std::string, std::string> Desktop() const {
    return {{"DISPLAY", clock_->ClientDisplay()},
            {"DBUS_SESSION_BUS_ADDRESS", clock_->accessibility().SessionAddress()},
            {"HOME", work_.path().string()}};
  }

  support::TempDir work_{"tavorin-orca"};
  std::unique_ptr<LinuxClock> clock_;
  std::unique_ptr<OrcaSession> orca_;
  std::unique_ptr<ChildProcess> other_;
};

// The capture itself, on a program whose speech is known: a GTK dialog says its text and
// its default button.
TEST_F(ScreenReaderTest, OrcasSpeechIsCapturedFromAKnownDialog) {
  StartOrca();
  OpenOtherWindow();
  EXPECT_TRUE(orca_->Hears("Proof of speech", 0, kEffectTimeout)) << orca_->Transcript(0);
}

// A second start gives the running clock the focus; Orca says the time with its date
// spelled out, in the face's order, and the focused hot spot.
TEST_F(ScreenReaderTest, TheRouteGivesTheFocusAndOrcaSaysTheTime) {
  StartOrca();
  StartClock();
  OpenOtherWindow();
  const std::size_t from = orca_->Mark();
  TakeTheRoute();
  EXPECT_EQ(ActiveWindow(), "Form1");
  const std::regex reading(R"(^\d\d:\d\d:\d\d, \d{1,2} (January|February|March|April|May|June|)"
                           R"(July|August|September|October|November|December) \d{4} frame\.$)");
  bool heard = false;
  for (const std::string& said : orca_->HeardSince(from)) {
    heard = heard || std::regex_match(said, reading);
  }
  EXPECT_TRUE(heard) << "Orca said:" << orca_->Transcript(from);
}

// Tab walks the seven hot spots left to right, each said with its name and state, and
// round again; Shift+Tab and the arrows walk back.
TEST_F(ScreenReaderTest, TabReachesEachHotSpotWithItsNameAndState) {
  StartOrca();
  StartClock();
  OpenOtherWindow();
  TakeTheRoute();
  const std::vector<std::string> heard{
      "Run When You Log In check box not checked",
      "Always On Top check box checked",
      "Move push button",
      "Swap Day And Month push button",
      "Help push button",
      "Exit push button",
      "Hide For 10 Seconds push button",
  };
  for (const std::string& words : heard) {
    EXPECT_TRUE(KeyIsHeard("Tab", words));
  }
  EXPECT_TRUE(WaitUntil([&] { return RingOn(kHideCell); }, kEffectTimeout))
      << "no focus ring round the focused hot spot";
  EXPECT_FALSE(RingOn(kExitCell));
  EXPECT_TRUE(KeyIsHeard("shift+Tab", "Exit push button"));
  EXPECT_TRUE(WaitUntil([&] { return RingOn(kExitCell) && !RingOn(kHideCell); }, kEffectTimeout))
      << "the ring did not follow the focus";
  EXPECT_TRUE(KeyIsHeard("Left", "Help push button"));
  EXPECT_TRUE(KeyIsHeard("Right", "Exit push button"));
}

// Space and Enter press: the toggles say their new state, the swap the new date; the
// store follows. Escape gives the focus back to the window that had it.
TEST_F(ScreenReaderTest, SpaceOnTheTogglesAndTheSwapChangesTheStoreAndIsHeard) {
  StartOrca();
  StartClock();
  OpenOtherWindow();
  TakeTheRoute();
  ASSERT_TRUE(KeyIsHeard("Tab", "Run When You Log In check box not checked"));
  ASSERT_TRUE(KeyIsHeard("Tab", "Always On Top check box checked"));
  EXPECT_TRUE(KeyIsHeard("space", "not checked"));
  EXPECT_TRUE(WaitUntil([&] { return Stored("TopMost") == "False"; }, kEffectTimeout));
  EXPECT_TRUE(KeyIsHeard("Right", "Move push button"));
  EXPECT_TRUE(KeyIsHeard("Right", "Swap Day And Month push button"));
  const std::size_t from = orca_->Mark();
  Key("Return");
  EXPECT_TRUE(WaitUntil([&] { return Stored("AmerEuro") == "True"; }, kEffectTimeout));
  // Month first now: "notification 14:05:09, December 18, 2026."
  const std::regex swapped(R"(^notification \d\d:\d\d:\d\d, [A-Z][a-z]+ \d{1,2}, \d{4}\.$)");
  EXPECT_TRUE(WaitUntil(
      [&] {
        for (const std::string& said : orca_->HeardSince(from)) {
          if (std::regex_match(said, swapped)) {
            return true;
          }
        }
        return false;
      },
      kEffectTimeout))
      << "Orca said:" << orca_->Transcript(from);
  EXPECT_TRUE(KeyIsHeard("Escape", "OK push button"));
  EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == kOtherTitle; }, kEffectTimeout))
      << "active: " << ActiveWindow();
}

// The hide is said before the clock goes, the return when it comes back; the focus goes
// back to the other window meanwhile.
TEST_F(ScreenReaderTest, TheHideAndTheReturnAreHeard) {
  StartOrca();
  StartClock();
  OpenOtherWindow();
  TakeTheRoute();
  const std::size_t from = orca_->Mark();
  EXPECT_TRUE(KeyIsHeard("space", "notification Clock hidden for 10 seconds"));
  EXPECT_TRUE(WaitUntil([&] { return ActiveWindow() == kOtherTitle; }, kEffectTimeout));
  EXPECT_TRUE(orca_->Hears("notification Clock shown again", from,
                           std::chrono::seconds(10) + kEffectTimeout))
      << "Orca said:" << orca_->Transcript(from);
}

// A click on the face never gives the clock the focus: the swap's click does its work
// and is heard, and the other window keeps the focus.
TEST_F(ScreenReaderTest, AClickGivesNoFocus) {
  StartOrca();
  StartClock();
  OpenOtherWindow();
  const ClockWindow window = clock_->FindClockWindow();
  const std::size_t from = orca_->Mark();
  ClickCell(*clock_, {window.clientLeft, window.clientTop}, kSwapCell);
  EXPECT_TRUE(WaitUntil([&] { return Stored("AmerEuro") == "True"; }, kEffectTimeout));
  EXPECT_TRUE(orca_->Hears("notification ", from, kEffectTimeout))
      << "Orca said:" << orca_->Transcript(from);
  EXPECT_EQ(ActiveWindow(), kOtherTitle);
}

// Help from the keyboard route, whatever its box says: a dialog, read with its title
// and its description for a keyboard user as it opens; Orca's title command says it.
// (The stored settings show no help at the start: the box is unticked.)
TEST_F(ScreenReaderTest, TheHelpWindowIsReadAsADialogWithItsDescription) {
  StartOrca();
  StartClock();
  OpenOtherWindow();
  TakeTheRoute();
  for (int press = 0; press < 5; ++press) {
    Key("Tab");
  }
  ASSERT_TRUE(orca_->Hears("Help push button", 0, kEffectTimeout)) << orca_->Transcript(0);
  std::size_t from = orca_->Mark();
  Key("Return");
  EXPECT_TRUE(orca_->Hears("About dialog", from, kEffectTimeout))
      << "Orca said:" << orca_->Transcript(from);
  EXPECT_TRUE(orca_->Hears("Tab, Shift+Tab and the arrow keys move", from, kEffectTimeout))
      << "Orca said:" << orca_->Transcript(from);
  EXPECT_TRUE(orca_->Hears("Close push button", from, kEffectTimeout))
      << "Orca said:" << orca_->Transcript(from);
  EXPECT_TRUE(WaitUntil([&] { return HelpRingAbove(kHelpClosePlace); }, kEffectTimeout))
      << "no focus ring round Close";
  EXPECT_TRUE(KeyIsHeard("Tab", "Show Help On Start Up check box not checked"));
  EXPECT_TRUE(
      WaitUntil([&] { return HelpRingLeftOf(kHelpBoxPlace) && !HelpRingAbove(kHelpClosePlace); },
                kEffectTimeout))
      << "the ring did not move to the box";
  // After Tab: Orca takes a KP_Enter soon after Return (both "\r") for a second press,
  // which asks for the status bar instead.
  from = orca_->Mark();
  Key("Insert+KP_Enter");
  EXPECT_TRUE(orca_->Hears("About", from, kEffectTimeout))
      << "the title command; Orca said:" << orca_->Transcript(from);
  // A click on the caption ticks the box, as the user's own click on it.
  const ClockWindow help = clock_->FindHelpWindow();
  from = orca_->Mark();
  clock_->x().Click({help.clientLeft + kHelpLabelPlace.left + kHelpLabelPlace.width / 2,
                     help.clientTop + kHelpLabelPlace.top + kHelpLabelPlace.height / 2},
                    1);
  EXPECT_TRUE(WaitUntil([&] { return Stored("ShowAbout") != "0"; }, kEffectTimeout))
      << "ShowAbout is " << Stored("ShowAbout");
  EXPECT_TRUE(orca_->Hears("checked", from, kEffectTimeout))
      << "Orca said:" << orca_->Transcript(from);
}

// The logon case: autostart runs the clock before the screen reader. Off the bus while
// no screen reader runs, it joins it once Orca starts, and the route is heard.
TEST_F(ScreenReaderTest, AClockStartedBeforeOrcaJoinsTheBusWhenOrcaStarts) {
  StartClock();
  ASSERT_TRUE(WaitUntil([&] { return clock_->FindClockWindow().visible; }, kStartTimeout));
  EXPECT_FALSE(ClockOnTheBus()) << "on the bus with no screen reader running";
  StartOrca();
  EXPECT_TRUE(WaitUntil([&] { return ClockOnTheBus(); }, kStartTimeout)) << clock_->ClockLog();
  ASSERT_TRUE(clock_->WaitForClockFace().has_value()) << clock_->ClockLog();
  OpenOtherWindow();
  TakeTheRoute();
}

}  // namespace
}  // namespace tavorin::e2e
