// The rules a hand feels, driven through the platform's events as a desktop reports
// them: a second press while one is held, a press the window system takes away, a
// drag whose moves arrive late, and a hide in the middle of a press.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

constexpr PointerButtons kLeftHeld{.left = true};
constexpr PointerButtons kNoneHeld{};

// One thing the desktop reports. Places are a cell and an offset in it, where the
// window stands at that moment, or, for a late report, a desktop point whose window
// place is still counted from where the window stood at the press.
struct Step {
  enum Kind { kPress, kMove, kRelease, kLost, kLostAfterCall } kind;
  PointerButton button = PointerButton::Left;
  int cell = 0;
  PixelPoint offset{1, 1};
  PointerButtons held = kLeftHeld;
  std::optional<PixelPoint> lateScreen;
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  // What the clock shows afterwards.
  const char* amerEuro;        // stored
  const char* topMost;         // stored
  PixelPoint window;           // where the window stands
  bool pointerHeld;            // the desktop still holds the pointer for a press
  std::optional<int> commits;  // how many saves had a changed value to write, when it matters
};

constexpr Step Press(int cell, PointerButton button = PointerButton::Left,
                     PixelPoint offset = {1, 1}) {
  return Step{Step::kPress, button, cell, offset, kLeftHeld, std::nullopt};
}
constexpr Step Release(int cell, PointerButton button = PointerButton::Left,
                       PixelPoint offset = {1, 1}) {
  return Step{Step::kRelease, button, cell, offset, kLeftHeld, std::nullopt};
}
constexpr Step Move(int cell, PixelPoint offset, PointerButtons held = kLeftHeld) {
  return Step{Step::kMove, PointerButton::Left, cell, offset, held, std::nullopt};
}
// Seen late: the desktop place is where the pointer is; the window place is counted
// from where the window stood at the press.
constexpr Step LateMove(PixelPoint screen) {
  return Step{Step::kMove, PointerButton::Left, 0, {}, kLeftHeld, screen};
}
constexpr Step LateRelease(PixelPoint screen) {
  return Step{Step::kRelease, PointerButton::Left, 0, {}, kNoneHeld, screen};
}
constexpr Step Lost() { return Step{Step::kLost, {}, 0, {}, {}, std::nullopt}; }
constexpr Step LostAfterCall() { return Step{Step::kLostAfterCall, {}, 0, {}, {}, std::nullopt}; }

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

// Stored at start: AmerEuro True, TopMost True; the window at (100, 50).
const Case kCases[] = {
    {"SecondPressGoesToTheHeldDigitNotTheSlashUnderIt",
     {Press(6), Move(kSwapCell, {2, 2}), Press(kSwapCell, PointerButton::Right),
      Release(kSwapCell, PointerButton::Right), Release(kSwapCell)},
     "True",
     "True",
     {100, 50},
     false,
     0},
    {"SecondPressOnTheExitCapGoesToTheHeldSlash",
     {Press(kSwapCell), Press(kExitCell, PointerButton::Right),
      Release(kExitCell, PointerButton::Right), Release(kExitCell)},
     "True",
     "True",
     {100, 50},
     false,
     std::nullopt},
    {"TheLastButtonUpEndsThePressAndTheNextPressIsFresh",
     {Press(6), Press(6, PointerButton::Middle), Release(6), Release(6, PointerButton::Middle),
      Press(kSwapCell), Release(kSwapCell)},
     "False",
     "True",
     {100, 50},
     false,
     std::nullopt},
    {"ALostPressEndsWithoutSavingAndTakesNoLaterPress",
     {Press(kTopMostCell), Lost(), Release(kTopMostCell), Press(kSwapCell), Release(kSwapCell)},
     "False",
     "False",
     {100, 50},
     false,
     2},
    {"AReleaseThatWentElsewhereEndsThePressAtTheNextMove",
     {Press(kTopMostCell), Move(kSwapCell, {1, 1}, kNoneHeld), Press(kSwapCell),
      Release(kSwapCell)},
     "False",
     "False",
     {100, 50},
     false,
     2},
    {"ADragFollowsThePointerAndOutlivesALostPointer",
     {Press(kMoveCell, PointerButton::Left, {4, 6}), Move(kMoveCell, {34, -4}), Lost(),
      Move(kMoveCell, {4 + 20, 6 + 5}), Release(kMoveCell, PointerButton::Left, {4, 6})},
     "True",
     "True",
     {150, 45},
     false,
     1},
    // Grabbed at (232, 56), 132 and 6 pixels into the window; the release comes where
    // no move was seen.
    {"ADragEndsWithTheGrabPointUnderThePointerHoweverLateTheMoves",
     {Press(kMoveCell, PointerButton::Left, {4, 6}), LateMove({272, 26}), LateMove({322, 26}),
      LateRelease({382, 16})},
     "True",
     "True",
     {250, 10},
     false,
     1},
    {"AHideDuringAPressEndsThePressOnlyAfterThePressReturns",
     {Press(kHideCell), LostAfterCall(), Press(kSwapCell), Release(kSwapCell)},
     "False",
     "True",
     {100, 50},
     false,
     1},
};

class PointerRules : public ClockFixture, public testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    Store("Left", "1500");
    Store("Top", "750");
    Store("ShowAbout", "0");
    Load();
    ASSERT_EQ(window.place.x, 100);
    commitsAtStart_ = desktop.commits;
  }
  PointerPlace PlaceOf(const Step& step) const {
    if (!step.lateScreen) {
      return OnCell(step.cell, step.offset);
    }
    const PixelPoint screen = *step.lateScreen;
    return {{screen.x - windowAtPress_.x, screen.y - windowAtPress_.y}, screen};
  }
  void Run(const Step& step) {
    switch (step.kind) {
      case Step::kPress:
        windowAtPress_ = window.place;
        clock.OnPointerPress(step.button, PlaceOf(step));
        break;
      case Step::kMove:
        clock.OnPointerMove(step.held, PlaceOf(step));
        break;
      case Step::kRelease:
        clock.OnPointerRelease(step.button, PlaceOf(step));
        break;
      case Step::kLost:
        desktop.TakePointer();
        break;
      case Step::kLostAfterCall:
        // The desktop reported the loss from inside the hide; the core's queue ran it
        // once the press had returned (unit.EventQueue shows the order).
        ASSERT_FALSE(desktop.ReportsWaiting());
        ASSERT_FALSE(program.holdsPointer) << "the hide should have cost the press its pointer";
        break;
    }
  }
  int commitsAtStart_ = 0;

 private:
  PixelPoint windowAtPress_;
};

TEST_P(PointerRules, AsAHandFeelsThem) {
  const Case& c = GetParam();
  for (const Step& step : c.steps) {
    ASSERT_NO_FATAL_FAILURE(Run(step));
  }
  EXPECT_EQ(Stored("AmerEuro"), c.amerEuro);
  EXPECT_EQ(Stored("TopMost"), c.topMost);
  EXPECT_EQ(window.place.x, c.window.x);
  EXPECT_EQ(window.place.y, c.window.y);
  EXPECT_EQ(program.holdsPointer, c.pointerHeld);
  EXPECT_FALSE(program.ended);
  if (c.commits) {
    EXPECT_EQ(desktop.commits - commitsAtStart_, *c.commits);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PointerRules, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace tavorin
