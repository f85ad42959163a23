#include <gtest/gtest.h>

#include <chrono>

#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

using std::chrono::seconds;

constexpr PointerButton kButtons[] = {PointerButton::Left, PointerButton::Right,
                                      PointerButton::Middle};

class HotSpots : public ClockFixture {
 protected:
  void SetUp() override { Load(); }
};

TEST_F(HotSpots, EveryButtonRunsTheCommand) {
  for (const PointerButton button : kButtons) {
    SCOPED_TRACE(testing::Message() << "button " << static_cast<int>(button));
    const Flag startup = main.State().Startup;
    const Flag topMost = main.State().TopMost;
    const Flag amerEuro = main.State().AmerEuro;
    Click(kRunAtLogonCell, button);
    Click(kTopMostCell, button);
    Click(kSwapCell, button);
    EXPECT_EQ(main.State().Startup, Toggled(startup));
    EXPECT_EQ(main.State().TopMost, Toggled(topMost));
    EXPECT_EQ(main.State().AmerEuro, Toggled(amerEuro));

    const int shows = program.help.shows;
    Click(kHelpCell, button);
    EXPECT_EQ(program.help.shows, shows + 1);
    EXPECT_TRUE(program.help.shown);

    Press(kHideCell, button);
    EXPECT_FALSE(window.shown);
    desktop.Release(button);
    desktop.Advance(seconds(10));
    ASSERT_TRUE(window.shown);
  }
}

TEST(HotSpotsExit, ExitWithAnyButtonEndsAtOnceAndWritesNothing) {
  for (const PointerButton button : kButtons) {
    SimulatedDesktop desktop;
    SimulatedPlatform platform{desktop};
    Clock clock{platform};
    platform.ReportTo(clock);
    platform.Load();
    const auto stored = desktop.settings;
    const int commits = desktop.commits;
    const PixelRect exit = desktop.CellBounds(kExitCell);
    desktop.MovePointer({exit.left + 5, 20});
    desktop.Press(button);
    EXPECT_TRUE(platform.program().ended);
    EXPECT_FALSE(platform.program().clock.shown);
    EXPECT_FALSE(platform.program().help.shown);
    EXPECT_EQ(desktop.settings, stored);
    EXPECT_EQ(desktop.commits, commits);
    desktop.Release(button);
  }
}

TEST_F(HotSpots, DigitCellsRunNothingAndEveryReleaseSavesWhatChanged) {
  for (int cell = 0; cell < kDigitCellCount; ++cell) {
    SCOPED_TRACE(cell);
    const simulated::Outcome before = desktop.OutcomeOf(program);
    Press(cell);
    EXPECT_TRUE(program.holdsPointer);
    EXPECT_EQ(desktop.OutcomeOf(program), before) << "a press on a digit changed something";
    window.place.x += 15;  // moved by the window system meanwhile
    auto expected = desktop.settings;
    expected["Left"] = std::to_string(window.place.x * 15);
    Release(cell);
    EXPECT_FALSE(program.holdsPointer);
    EXPECT_EQ(desktop.settings, expected);
  }
}

// On a 150 % desktop the cells stand where the scaled face draws them: a press where
// the swap cell would stand at 100 % does not swap, one on the scaled swap cell does.
TEST(HotSpotsAtScale, APressReachesTheCellDrawnUnderIt) {
  SimulatedDesktop desktop;
  desktop.dotsPerInch = 144;
  desktop.settings = {{"ShowAbout", "0"}};
  SimulatedPlatform platform{desktop};
  Clock clock{platform};
  platform.ReportTo(clock);
  platform.Load();
  const FaceCell& swap = CellByIndex(kSwapCell);
  desktop.Click({swap.left + (swap.width / 2), kFaceHeight / 2});
  EXPECT_EQ(desktop.settings["AmerEuro"], "True") << "a press off the scaled swap cell swapped";
  const PixelRect scaled = desktop.CellBounds(kSwapCell);
  ASSERT_GT(scaled.left, swap.left + swap.width) << "the scaled cell must lie elsewhere";
  desktop.Click({(scaled.left + scaled.right) / 2, scaled.bottom / 2});
  EXPECT_EQ(desktop.settings["AmerEuro"], "False");
}

TEST_F(HotSpots, SwapShowsTheNewOrderAtOnceAndTwiceGivesItBack) {
  Click(kSwapCell);
  EXPECT_EQ(FaceText(), "12:34:56 08/07/2000");
  EXPECT_EQ(Tip(6), "Day");
  EXPECT_EQ(Tip(9), "Month");
  EXPECT_EQ(Stored("AmerEuro"), "False");
  Click(kSwapCell);
  EXPECT_EQ(FaceText(), "12:34:56 07/08/2000");
  EXPECT_EQ(Tip(6), "Month");
  EXPECT_EQ(Stored("AmerEuro"), "True");
}

TEST_F(HotSpots, DragStepMovesTheWindowOnceWhereThePointerLeadsAndStoresTwips) {
  window.place = {100, 200};
  desktop.MovePointer(OnScreen(kMoveCell, PixelPoint{8, 4}));
  desktop.Press(PointerButton::Left);
  EXPECT_EQ(main.State().DragOriginX, 120);  // 8 pixels, twips
  EXPECT_EQ(main.State().DragOriginY, 60);
  const int moves = window.moves;
  desktop.MovePointer(OnScreen(kMoveCell, PixelPoint{8 + 30, 4 - 10}));
  EXPECT_EQ(window.place.x, 130);
  EXPECT_EQ(window.place.y, 190);
  EXPECT_EQ(window.moves, moves + 1) << "one drag step, one move";
  desktop.Release(PointerButton::Left);
  EXPECT_EQ(Stored("Left"), "1950");
  EXPECT_EQ(Stored("Top"), "2850");
}

TEST_F(HotSpots, OnlyTheLeftButtonAloneMovesAndOnlyAfterAPressOnTheMoveCell) {
  const int moves = window.moves;
  Press(kMoveCell, PointerButton::Right);  // records the grab, moves nothing
  desktop.MovePointer({600, 600});
  desktop.Press(PointerButton::Middle);
  desktop.MovePointer({610, 610});
  desktop.Release(PointerButton::Middle);
  Release(kMoveCell, PointerButton::Right);
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (cell != kMoveCell) {
      SCOPED_TRACE(cell);
      Press(cell == kExitCell ? 0 : cell);  // not the exit cell's command
      desktop.MovePointer({600, 600});
      desktop.Release(PointerButton::Left);
      desktop.Advance(seconds(10));  // back from the hide cell's
      EXPECT_EQ(window.moves, moves);
    }
  }
  EXPECT_EQ(window.moves, moves);
  // Left and right held together on the Move cell move nothing either.
  Press(kMoveCell);
  const PixelPoint grab = desktop.Pointer();
  Press(kMoveCell, PointerButton::Right);
  desktop.MovePointer({600, 600});
  EXPECT_EQ(window.moves, moves);
  Release(kMoveCell, PointerButton::Right);
  desktop.MovePointer({grab.x + 1, grab.y});
  EXPECT_EQ(window.place.x, 1);
  EXPECT_EQ(window.place.y, 0);
  // Only the left button's own press on the Move cell asks the desktop to move it.
  EXPECT_EQ(desktop.moveWithPointerAsks, 1);
}

// Where the desktop moves the window with the pointer, the pointer's places move
// nothing (mid-move they may mix places from before and after a step), and the store
// follows where the desktop puts the window, whether its release comes here or the
// pointer is next seen with no button held.
TEST_F(HotSpots, ADragTheDesktopMovesStoresWhereTheDesktopPutsTheWindow) {
  desktop.movesWindowsWithPointer = true;
  for (const bool releaseComes : {true, false}) {
    SCOPED_TRACE(releaseComes ? "release" : "no release");
    window.place = {100, 200};
    Press(kMoveCell);
    const int movesBefore = window.moves;
    const PixelPoint grab = desktop.Pointer();
    desktop.MovePointer({grab.x + 30, grab.y - 10});  // the desktop moves it
    EXPECT_EQ(window.place.x, 130);
    EXPECT_EQ(window.place.y, 190);
    EXPECT_EQ(Stored("Left"), "1950");
    EXPECT_EQ(Stored("Top"), "2850");
    // A pointer place the desktop reports mid-move, one step off, moves nothing.
    clock.OnPointerMove(PointerButtons{.left = true}, Screen({grab.x + 60, grab.y}));
    EXPECT_EQ(window.place.x, 130);
    desktop.MovePointer({grab.x + 40, grab.y - 5});
    if (releaseComes) {
      desktop.Release(PointerButton::Left);
    } else {
      desktop.ReleaseUnseen(PointerButton::Left);
      clock.OnPointerMove(PointerButtons{}, Screen({900, 900}));
    }
    EXPECT_EQ(window.moves, movesBefore + 2) << "only the desktop moved it";
    EXPECT_EQ(Stored("Left"), "2100");
    EXPECT_EQ(Stored("Top"), "2925");
    // The press has ended: the next one is its own.
    const Flag amerEuro = main.State().AmerEuro;
    Click(kSwapCell);
    EXPECT_EQ(main.State().AmerEuro, Toggled(amerEuro));
  }
  EXPECT_EQ(desktop.moveWithPointerAsks, 2);
}

TEST_F(HotSpots, PressAndReleaseWithoutMoveSavesTheSamePosition) {
  window.place = {30, -10};
  Click(kMoveCell);
  EXPECT_EQ(Stored("Left"), "450");
  EXPECT_EQ(Stored("Top"), "-150");
}

TEST_F(HotSpots, ToggleSavesInItsPressAndItsReleaseHasNothingMoreToWrite) {
  const int commits = desktop.commits;
  Press(kTopMostCell);
  EXPECT_EQ(Stored("TopMost"), "False");
  EXPECT_EQ(desktop.commits, commits + 1);
  Release(kTopMostCell);
  EXPECT_EQ(desktop.commits, commits + 1);
}

}  // namespace
}  // namespace tavorin
