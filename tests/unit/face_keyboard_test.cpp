// The face worked from the keyboard: the focus rules on their own, then the clock taking
// the focus by the route, pressing, giving it back, and what it tells a screen reader.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "clock_window/face_keyboard.h"
#include "core/hot_spots.h"
#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

using Kind = KeyOutcome::Kind;

// A row runs on a new FaceKeyboard that already has the focus. The cell is -1 where the outcome
// names none, as for Nothing and GiveBack.
struct KeyCase {
  const char* what;
  std::vector<FaceKey> before;  // keys pressed first, from the first hot spot
  FaceKey key;
  Kind kind;
  int cell;  // the focused or pressed cell
};

// The rows pin the walking order: hide, run at logon, always on top, move, swap, one more, exit.
// Four Tabs from the hide cell therefore reach swap, while three stop on the Move cell, which can
// hold the focus but answers Space with Nothing.
TEST(FaceKeyboard, WalksTheSevenHotSpotsAndPressesTheFocusedOne) {
  using K = FaceKey;
  const KeyCase cases[] = {
      {"Tab goes right", {}, K::Tab, Kind::FocusMoved, kRunAtLogonCell},
      {"Right and Down as Tab", {K::Right}, K::Down, Kind::FocusMoved, kTopMostCell},
      {"Shift+Tab from the first wraps to Exit", {}, K::ShiftTab, Kind::FocusMoved, kExitCell},
      {"Left and Up as Shift+Tab", {K::End, K::Left}, K::Up, Kind::FocusMoved, kSwapCell},
      {"Tab from Exit wraps to the first", {K::End}, K::Tab, Kind::FocusMoved, kHideCell},
      {"Home", {K::Tab, K::Tab}, K::Home, Kind::FocusMoved, kHideCell},
      {"Space presses", {K::Tab, K::Tab, K::Tab, K::Tab}, K::Space, Kind::Press, kSwapCell},
      {"Enter presses", {K::Tab}, K::Enter, Kind::Press, kRunAtLogonCell},
      {"Move takes no press", {K::Tab, K::Tab, K::Tab}, K::Space, Kind::Nothing, -1},
      {"Escape gives the focus back", {K::Tab}, K::Escape, Kind::GiveBack, -1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    FaceKeyboard keyboard;
    // Take() has to come first, because a keyboard without the focus answers keys with Nothing. A
    // new one starts at the hide cell.
    EXPECT_EQ(keyboard.Take(), kHideCell);
    // These keys only bring the focus into place, so their outcomes are dropped and just the last
    // key is checked.
    for (const FaceKey key : c.before) {
      keyboard.Key(key);
    }
    const KeyOutcome outcome = keyboard.Key(c.key);
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.cell, c.cell);
  }
}

// Losing the focus clears FocusedCell() but not the remembered place: End moves to the exit cell,
// Lost() empties the focus, and the next Take() returns the exit cell again rather than the first
// hot spot.
TEST(FaceKeyboard, AnswersNoKeyWithoutTheFocusAndComesBackWhereItLeft) {
  FaceKeyboard keyboard;
  EXPECT_EQ(keyboard.Key(FaceKey::Tab).kind, Kind::Nothing);
  EXPECT_EQ(keyboard.Key(FaceKey::Space).kind, Kind::Nothing);
  keyboard.Take();
  keyboard.Key(FaceKey::End);
  keyboard.Lost();
  EXPECT_FALSE(keyboard.FocusedCell());
  EXPECT_EQ(keyboard.Key(FaceKey::Enter).kind, Kind::Nothing) << "no press once the focus went";
  EXPECT_EQ(keyboard.Take(), kExitCell);
  EXPECT_EQ(keyboard.Key(FaceKey::Escape).kind, Kind::GiveBack);
  EXPECT_FALSE(keyboard.FocusedCell());
}

// The clock is loaded before a test body begins, so whatever a body stores comes after start-up.
class KeyboardRoute : public ClockFixture {
 protected:
  void SetUp() override { Load(); }
  std::vector<std::string> Said() const {
    std::vector<std::string> said;
    for (const AccessibleNews& news : program.news) {
      said.push_back(news.text);
    }
    return said;
  }
  // Reads the description given to a screen reader, not program.focusRing, so the drawn ring and
  // the spoken focus are checked apart. A cell without a button counts as not focused.
  bool Focused(int cell) const {
    for (const AccessibleButton& button : clock.DescribeClockWindow().buttons) {
      if (button.cell == cell) {
        return button.focused;
      }
    }
    return false;
  }
  // What a second start asks of the running clock.
  void StartAgain() {
    // A temporary platform on the same desktop plays the second process. A failed ASSERT here
    // leaves only this helper, not the calling test.
    ASSERT_EQ(SimulatedPlatform(desktop).RevealRunningClock(std::chrono::seconds(5)),
              RevealOutcome::Shown);
    desktop.Settle();
  }
  void Key(FaceKey key) { desktop.PressFaceKey(program, key); }
};

TEST_F(KeyboardRoute, ASecondStartGivesTheFocusAndEscapeGivesItBack) {
  StartAgain();
  EXPECT_TRUE(program.keyboardFocus);
  EXPECT_TRUE(program.shownWhenFocused) << "shown before it takes the focus";
  EXPECT_EQ(program.focusRing, kHideCell);
  EXPECT_TRUE(Focused(kHideCell));
  Key(FaceKey::Tab);
  EXPECT_EQ(program.focusRing, kRunAtLogonCell);
  EXPECT_TRUE(Focused(kRunAtLogonCell));
  EXPECT_FALSE(Focused(kHideCell));
  Key(FaceKey::Escape);
  EXPECT_FALSE(program.keyboardFocus);
  // A ring of -1 means that no cell is marked.
  EXPECT_EQ(program.focusRing, -1);
  EXPECT_FALSE(Focused(kRunAtLogonCell));
}

TEST_F(KeyboardRoute, TheFocusGoneElsewhereTakesTheRingAndTheKeysWithIt) {
  StartAgain();
  desktop.TakeKeyboardFocusAway(program);
  EXPECT_EQ(program.focusRing, -1);
  // A key that still reached the clock (typed as the focus left) presses nothing.
  const simulated::Outcome before = desktop.OutcomeOf(program);
  // Calls the clock directly instead of going through desktop.PressFaceKey, to stand for a key
  // already on its way when the focus left.
  clock.OnFaceKey(FaceKey::Space);
  EXPECT_EQ(desktop.OutcomeOf(program), before);
  EXPECT_TRUE(program.news.empty());
}

// A press leaves the focus where it was: two Rights reach always on top, and after Space two more
// pass over Move to swap.
TEST_F(KeyboardRoute, PressesAreTheClicksAndEachChangeIsTold) {
  // True is month first, so the swap must store False and the reading told must put the day before
  // the month.
  Store("AmerEuro", "True");
  StartAgain();
  Key(FaceKey::Right);
  Key(FaceKey::Right);
  Key(FaceKey::Space);  // always on top: off
  EXPECT_FALSE(window.above);
  EXPECT_EQ(Stored("TopMost"), "False");
  Key(FaceKey::Right);
  Key(FaceKey::Right);
  Key(FaceKey::Enter);  // swap
  EXPECT_EQ(Stored("AmerEuro"), "False");
  EXPECT_EQ(Said(), (std::vector<std::string>{"Always On Top, off", "12:34:56, 8 July 2000"}));
  EXPECT_EQ(program.news[0].kind, AccessibleNews::Kind::Toggled);
  EXPECT_EQ(program.news[0].cell, kTopMostCell);
  EXPECT_EQ(program.news[1].kind, AccessibleNews::Kind::DateOrderSwapped);
}

TEST_F(KeyboardRoute, TheHideAndTheReturnAreToldAndNoTickIs) {
  StartAgain();
  // The hide cell is the first hot spot, so Space presses it without any walking.
  Key(FaceKey::Space);  // the left end cap
  EXPECT_FALSE(window.shown);
  ASSERT_EQ(Said(), std::vector<std::string>{"Clock hidden for 10 seconds"});
  EXPECT_TRUE(program.shownWhenTold.at(0)) << "told while the clock still shows";
  desktop.Advance(std::chrono::seconds(10));
  EXPECT_TRUE(window.shown);
  EXPECT_EQ(Said(), (std::vector<std::string>{"Clock hidden for 10 seconds", "Clock shown again"}));
  desktop.Advance(std::chrono::seconds(3));
  EXPECT_EQ(program.news.size(), 2U) << "a tick is never told";
}

// There is no second start here, so the clock never has the keyboard focus; news of a toggle does
// not depend on it.
TEST_F(KeyboardRoute, APointerPressOnAToggleIsToldToo) {
  Click(kRunAtLogonCell);
  ASSERT_EQ(program.news.size(), 1U);
  EXPECT_EQ(program.news[0].text, "Run When Windows Starts Up, on");
  EXPECT_FALSE(program.keyboardFocus) << "a pointer never gives the focus";
}

}  // namespace
}  // namespace tavorin
