// The face worked from the keyboard: the focus rules on their own, then the clock taking
// the focus by the route, pressing, giving it back, and what it tells a screen reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock_window/face_keyboard.h"
#include "core/hot_spots.h"
#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

using Kind = KeyOutcome::Kind;

struct KeyCase {
  const char* what;
  std::vector<FaceKey> before;  // keys pressed first, from the first hot spot
  FaceKey key;
  Kind kind;
  int cell;  // the focused or pressed cell
};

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
      {"Move takes no press", {K::Tab, K::Tab, K::Tab}, K::Space, Kind::None, -1},
      {"Escape gives the focus back", {K::Tab}, K::Escape, Kind::GiveBack, -1},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    FaceKeyboard keyboard;
    EXPECT_EQ(keyboard.Take(), kHideCell);
    for (const FaceKey key : c.before) {
      keyboard.Key(key);
    }
    const KeyOutcome outcome = keyboard.Key(c.key);
    EXPECT_EQ(outcome.kind, c.kind);
    EXPECT_EQ(outcome.cell, c.cell);
  }
}

TEST(FaceKeyboard, AnswersNoKeyWithoutTheFocusAndComesBackWhereItLeft) {
  FaceKeyboard keyboard;
  EXPECT_EQ(keyboard.Key(FaceKey::Tab).kind, Kind::None);
  EXPECT_EQ(keyboard.Key(FaceKey::Space).kind, Kind::None);
  keyboard.Take();
  keyboard.Key(FaceKey::End);
  keyboard.Lost();
  EXPECT_FALSE(keyboard.FocusedCell());
  EXPECT_EQ(keyboard.Key(FaceKey::Enter).kind, Kind::None) << "no press once the focus went";
  EXPECT_EQ(keyboard.Take(), kExitCell);
  EXPECT_EQ(keyboard.Key(FaceKey::Escape).kind, Kind::GiveBack);
  EXPECT_FALSE(keyboard.FocusedCell());
}

class KeyboardRoute : public ClockFixture {
 protected:
  void SetUp() override { LoadAndClearLog(); }
  std::vector<std::string> Said() const {
    std::vector<std::string> said;
    for (const AccessibleNews& news : platform.news) {
      said.push_back(news.text);
    }
    return said;
  }
  bool Focused(int cell) const {
    for (const AccessibleButton& button : clock.DescribeClockWindow().buttons) {
      if (button.cell == cell) {
        return button.focused;
      }
    }
    return false;
  }
};

TEST_F(KeyboardRoute, ASecondStartGivesTheFocusAndEscapeGivesItBack) {
  clock.OnRevealRequested();
  EXPECT_TRUE(platform.keyboardFocus);
  EXPECT_EQ(platform.focusRing, kHideCell);
  EXPECT_TRUE(Focused(kHideCell));
  EXPECT_LT(platform.IndexOf("SetTopMostBand"), platform.IndexOf("TakeKeyboardFocus"))
      << "shown before it takes the focus";
  clock.OnFaceKey(FaceKey::Tab);
  EXPECT_EQ(platform.focusRing, kRunAtLogonCell);
  EXPECT_TRUE(Focused(kRunAtLogonCell));
  EXPECT_FALSE(Focused(kHideCell));
  clock.OnFaceKey(FaceKey::Escape);
  EXPECT_FALSE(platform.keyboardFocus);
  EXPECT_EQ(platform.focusRing, -1);
  EXPECT_FALSE(Focused(kRunAtLogonCell));
}

TEST_F(KeyboardRoute, TheFocusGoneElsewhereTakesTheRingAndTheKeysWithIt) {
  clock.OnRevealRequested();
  clock.OnKeyboardFocusLost();
  EXPECT_EQ(platform.focusRing, -1);
  platform.log.clear();
  clock.OnFaceKey(FaceKey::Space);
  EXPECT_TRUE(platform.log.empty()) << "a key after the focus went presses nothing";
}

TEST_F(KeyboardRoute, PressesAreTheClicksAndEachChangeIsTold) {
  Store("AmerEuro", "True");
  clock.OnRevealRequested();
  clock.OnFaceKey(FaceKey::Right);
  clock.OnFaceKey(FaceKey::Right);
  clock.OnFaceKey(FaceKey::Space);  // always on top: off
  EXPECT_FALSE(platform.topMost);
  EXPECT_EQ(Stored("TopMost"), "False");
  clock.OnFaceKey(FaceKey::Right);
  clock.OnFaceKey(FaceKey::Right);
  clock.OnFaceKey(FaceKey::Enter);  // swap
  EXPECT_EQ(Stored("AmerEuro"), "False");
  EXPECT_EQ(Said(), (std::vector<std::string>{"Always On Top, off", "12:34:56, 8 July 2000"}));
  EXPECT_EQ(platform.news[0].kind, AccessibleNews::Kind::Toggled);
  EXPECT_EQ(platform.news[0].cell, kTopMostCell);
  EXPECT_EQ(platform.news[1].kind, AccessibleNews::Kind::DateOrderSwapped);
}

TEST_F(KeyboardRoute, TheHideAndTheReturnAreToldAndNoTickIs) {
  clock.OnRevealRequested();
  clock.OnFaceKey(FaceKey::Space);  // the left end cap
  EXPECT_FALSE(platform.clockVisible);
  ASSERT_EQ(Said(), std::vector<std::string>{"Clock hidden for 10 seconds"});
  EXPECT_LT(platform.IndexOf("Announce"), platform.IndexOf("HideClockWindow"))
      << "told while the clock still shows";
  clock.OnTimerTick(Timer::FaceTick);
  clock.OnTimerTick(Timer::TimedHide);
  EXPECT_TRUE(platform.clockVisible);
  EXPECT_EQ(Said(), (std::vector<std::string>{"Clock hidden for 10 seconds", "Clock shown again"}));
  clock.OnTimerTick(Timer::FaceTick);
  EXPECT_EQ(platform.news.size(), 2U) << "a tick is never told";
}

TEST_F(KeyboardRoute, APointerPressOnAToggleIsToldToo) {
  Click(kRunAtLogonCell);
  ASSERT_EQ(platform.news.size(), 1U);
  EXPECT_EQ(platform.news[0].text, "Run When Windows Starts Up, on");
  EXPECT_FALSE(platform.keyboardFocus) << "a pointer never gives the focus";
}

}  // namespace
}  // namespace tavorin
