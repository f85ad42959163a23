// Pointer commands on the face's hot spots, pressed through the X server as a
// user would.
#include <gtest/gtest.h>

#include <chrono>

#include "core/face_layout.h"
#include "harness/clock_test.h"

namespace tavorin::e2e {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

const RegistryValues kDefaults{{"Left", "0"},       {"Top", "0"},         {"AmerEuro", "True"},
                               {"TopMost", "True"}, {"Startup", "False"}, {"ShowAbout", "0"}};

class HotSpotTest : public ClockTest {
 protected:
  // A running clock without the help window, its defaults stored.
  void StartQuietClock(RegistryValues stored = {}) {
    stored.emplace("ShowAbout", "0");
    session().registry().SetAll(kSettingsKey, stored);
    ASSERT_NO_FATAL_FAILURE(StartClock());
  }

  std::string Tooltip(int cell) { return session().probe().Tooltips(kClockClass)[cell]; }
  WindowInfo Clock() { return session().probe().Window(kClockClass); }
};

struct PointerButton {
  unsigned number;
  const char* name;
};

void PrintTo(const PointerButton& button, std::ostream* out) { *out << button.name; }

class ExitCellTest : public HotSpotTest, public ::testing::WithParamInterface<PointerButton> {};

TEST_P(ExitCellTest, EndsAtOnceWithBothWindowsAndWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartClock());  // with the help window open
  ASSERT_TRUE(
      WaitUntil([&] { return session().probe().Window(kAboutClass).visible; }, kEffectTimeout));
  // Start-up has saved; a value changed behind the clock's back shows any later save.
  session().registry().Set(kSettingsKey, "Left", "12345");

  ClickCell(kExitCell, GetParam().number);

  EXPECT_TRUE(session().ClockEnds(kEffectTimeout));
  EXPECT_FALSE(session().probe().Window(kAboutClass).found);
  EXPECT_EQ(session().registry().Value(kSettingsKey, "Left"), "12345");
}

INSTANTIATE_TEST_SUITE_P(Buttons, ExitCellTest,
                         ::testing::Values(PointerButton{XDisplay::kLeftButton, "left"},
                                           PointerButton{XDisplay::kMiddleButton, "middle"},
                                           PointerButton{XDisplay::kRightButton, "right"}));

TEST_F(HotSpotTest, SwapCellSwapsDayAndMonthBothWays) {
  ASSERT_NO_FATAL_FAILURE(StartQuietClock());

  // The next tick shows the new order: the tooltips tell it even on a day
  // like 12/12, which reads the same both ways.
  ClickCell(kSwapCell);
  EXPECT_TRUE(WaitUntil([&] { return Tooltip(6) == kTipDay; }, kEffectTimeout));
  EXPECT_TRUE(FaceShowsTheTime(DateOrder::DayFirst));
  EXPECT_EQ(Tooltip(8), kTipMonth);
  EXPECT_EQ(session().registry().Value(kSettingsKey, "AmerEuro"), "False");

  ClickCell(kSwapCell);
  EXPECT_TRUE(WaitUntil([&] { return Tooltip(6) == kTipMonth; }, kEffectTimeout));
  EXPECT_TRUE(FaceShowsTheTime(DateOrder::MonthFirst));
  EXPECT_EQ(Tooltip(8), kTipDay);
  ExpectStoreBecomes(kDefaults);
}

TEST_F(HotSpotTest, TopMostCellTogglesTheBandWithAnyButton) {
  ASSERT_NO_FATAL_FAILURE(StartQuietClock());

  ClickCell(kTopMostCell, XDisplay::kRightButton);
  WindowInfo window;
  EXPECT_TRUE(WaitUntil(
      [&] {
        window = Clock();
        return (window.exStyle & kWsExTopMost) == 0;
      },
      kEffectTimeout))
      << window.raw;
  EXPECT_EQ(Tooltip(kTopMostCell), kTipTopMost);
  EXPECT_EQ(session().registry().Value(kSettingsKey, "TopMost"), "False");

  ClickCell(kTopMostCell, XDisplay::kLeftButton);
  EXPECT_TRUE(WaitUntil(
      [&] {
        window = Clock();
        return (window.exStyle & kWsExTopMost) != 0;
      },
      kEffectTimeout))
      << window.raw;
  EXPECT_EQ(Tooltip(kTopMostCell), kTipNotTopMost);
  ExpectStoreBecomes(kDefaults);
}

TEST_F(HotSpotTest, RunAtLogonCellTogglesTheRunValue) {
  ASSERT_NO_FATAL_FAILURE(StartQuietClock());
  const std::string command = QuotedWindowsPathOf(session().paths().exe);

  // Outside Program Files the choice lives under the user's Run key, and only while on.
  constexpr const char* kUserRunKey = "HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
  ClickCell(kRunAtLogonCell, XDisplay::kMiddleButton);
  std::optional<std::string> run;
  EXPECT_TRUE(WaitUntil(
      [&] { return (run = session().registry().Value(kUserRunKey, kRunValue)) == command; },
      kEffectTimeout))
      << "Run value " << run.value_or("(none)");
  EXPECT_FALSE(session().registry().Value(kRunKey, kRunValue).has_value());
  EXPECT_EQ(Tooltip(kRunAtLogonCell), kTipRunManually);
  EXPECT_EQ(session().registry().Value(kSettingsKey, "Startup"), "True");

  ClickCell(kRunAtLogonCell);
  EXPECT_TRUE(WaitUntil(
      [&] { return !(run = session().registry().Value(kUserRunKey, kRunValue)).has_value(); },
      kEffectTimeout))
      << "Run value " << run.value_or("(none)");
  EXPECT_EQ(Tooltip(kRunAtLogonCell), kTipRunAtLogon);
  ExpectStoreBecomes(kDefaults);
}

TEST_F(HotSpotTest, MoveCellDragsTheWindowAndTheReleaseSavesWhereItStands) {
  ASSERT_NO_FATAL_FAILURE(StartQuietClock({{"Left", "1500"}, {"Top", "750"}}));
  const ScreenPoint from = CellCentre(face(), kMoveCell);

  session().x().Drag(from, {from.x + 200, from.y + 150}, XDisplay::kLeftButton);
  ParkPointer();

  WindowInfo window;
  EXPECT_TRUE(WaitUntil(
      [&] {
        window = Clock();
        return window.left == 300 && window.top == 200;
      },
      kEffectTimeout))
      << window.raw;
  RegistryValues moved = kDefaults;
  moved["Left"] = "4500";
  moved["Top"] = "3000";
  ExpectStoreBecomes(moved);
}

TEST_F(HotSpotTest, DragWithTheRightButtonMovesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartQuietClock({{"Left", "1500"}, {"Top", "750"}}));
  session().registry().Set(kSettingsKey, "Left", "12345");
  const ScreenPoint from = CellCentre(face(), kMoveCell);

  session().x().Drag(from, {from.x + 200, from.y + 150}, XDisplay::kRightButton);
  ParkPointer();

  // The release saves the position, which has not changed.
  RegistryValues unmoved = kDefaults;
  unmoved["Left"] = "1500";
  unmoved["Top"] = "750";
  ExpectStoreBecomes(unmoved);
  const WindowInfo window = Clock();
  EXPECT_EQ(window.left, 100) << window.raw;
  EXPECT_EQ(window.top, 50) << window.raw;
}

TEST_F(HotSpotTest, HelpCellShowsTheOneHelpWindow) {
  ASSERT_NO_FATAL_FAILURE(StartQuietClock());
  ASSERT_FALSE(session().probe().Window(kAboutClass).visible);

  for (int press = 1; press <= 2; ++press) {
    ClickCell(kHelpCell);
    WindowInfo about;
    EXPECT_TRUE(WaitUntil(
        [&] {
          about = session().probe().Window(kAboutClass);
          return about.visible;
        },
        kEffectTimeout))
        << "press " << press << "\n"
        << about.raw;
    EXPECT_EQ(about.count, 1) << "press " << press;
  }
}

TEST_F(HotSpotTest, HideCellHidesTheClockForTenSeconds) {
  // Pressed, as a rule, within the first ten seconds after start-up, while the
  // count that start-up begins still runs: the hide must restart it.
  ASSERT_NO_FATAL_FAILURE(StartQuietClock());

  const auto pressed = steady_clock::now();
  ClickCell(kHideCell);
  ASSERT_TRUE(WaitUntil([&] { return !Clock().visible; }, kEffectTimeout));
  ASSERT_TRUE(WaitUntil([&] { return Clock().visible; }, std::chrono::seconds(40)));
  const double seconds =
      static_cast<double>(duration_cast<milliseconds>(steady_clock::now() - pressed).count()) /
      1000;

  // 100 ticks of 100 ms. Measured from before the press to after the probe
  // saw the window again, so never less than that; a busy machine adds to it.
  EXPECT_GE(seconds, 9.5);
  EXPECT_LE(seconds, 25.0);
}

TEST_F(HotSpotTest, DigitCellRunsNothingButItsReleaseSaves) {
  ASSERT_NO_FATAL_FAILURE(StartQuietClock());
  session().registry().Set(kSettingsKey, "Left", "12345");

  ClickCell(3, XDisplay::kRightButton);

  ExpectStoreBecomes(kDefaults);
  const WindowInfo window = Clock();
  EXPECT_TRUE(window.visible);
  EXPECT_NE(window.exStyle & kWsExTopMost, 0U);
  EXPECT_FALSE(session().probe().Window(kAboutClass).visible);
}

}  // namespace
}  // namespace tavorin::e2e
