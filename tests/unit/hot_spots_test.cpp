#include <gtest/gtest.h>

#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

constexpr PointerButton kButtons[] = {PointerButton::Left, PointerButton::Right,
                                      PointerButton::Middle};

class HotSpots : public ClockFixture {
 protected:
  void SetUp() override { LoadAndClearLog(); }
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

    const int shows = platform.helpShowCount;
    Click(kHelpCell, button);
    EXPECT_EQ(platform.helpShowCount, shows + 1);
    EXPECT_TRUE(platform.helpVisible);

    Press(kHideCell, button);
    EXPECT_FALSE(platform.clockVisible);
    DeliverLostPointer();
    platform.ShowClockWindow();
  }
}

TEST_F(HotSpots, ExitWithAnyButtonEndsAtOnceAndWritesNothing) {
  for (const PointerButton button : kButtons) {
    platform.log.clear();
    platform.ended = false;
    Press(kExitCell, button);
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(platform.LogOf("End"), std::vector<std::string>{"End"});
    EXPECT_TRUE(platform.LogOf("WriteSetting").empty());
    clock.OnPointerLost();  // the fake goes on living; a real clock has ended
  }
}

TEST_F(HotSpots, DigitCellsRunNothingAndEveryReleaseSavesWhatChanged) {
  clock.OnClockLoad();
  for (int cell = 0; cell < 14; ++cell) {
    platform.log.clear();
    Press(cell);
    EXPECT_EQ(platform.log, std::vector<std::string>{"HoldPointer on"}) << cell;
    platform.position.x += 15;  // moved by the window system meanwhile
    Release(cell);
    EXPECT_EQ(
        platform.LogOf("WriteSetting"),
        std::vector<std::string>{"WriteSetting Left " + std::to_string(platform.position.x * 15)})
        << cell;
  }
}

TEST_F(HotSpots, SwapShowsTheNewOrderAtOnceAndTwiceGivesItBack) {
  Click(kSwapCell);
  EXPECT_EQ(FaceText(), "12:34:56 08/07/2000");
  EXPECT_EQ(platform.cellTooltip[6], "Day");
  EXPECT_EQ(platform.cellTooltip[9], "Month");
  EXPECT_EQ(Stored("AmerEuro"), "False");
  Click(kSwapCell);
  EXPECT_EQ(FaceText(), "12:34:56 07/08/2000");
  EXPECT_EQ(platform.cellTooltip[6], "Month");
  EXPECT_EQ(Stored("AmerEuro"), "True");
}

TEST_F(HotSpots, DragStepMovesTheWindowOnceWhereThePointerLeadsAndStoresTwips) {
  platform.position = {100, 200};
  clock.OnPointerPress(PointerButton::Left, OnCell(kMoveCell, {8, 4}));
  EXPECT_EQ(main.State().DragOriginX, 120);  // 8 pixels, twips
  EXPECT_EQ(main.State().DragOriginY, 60);
  platform.log.clear();
  clock.OnPointerMove(PointerButtons{.left = true}, OnCell(kMoveCell, {8 + 30, 4 - 10}));
  EXPECT_EQ(platform.log, (std::vector<std::string>{"MoveWindowTo 130 190"}));
  clock.OnPointerRelease(PointerButton::Left, OnCell(kMoveCell, {8, 4}));
  EXPECT_EQ(Stored("Left"), "1950");
  EXPECT_EQ(Stored("Top"), "2850");
}

TEST_F(HotSpots, OnlyTheLeftButtonAloneMovesAndOnlyAfterAPressOnTheMoveCell) {
  Press(kMoveCell, PointerButton::Right);  // records the grab, moves nothing
  platform.log.clear();
  for (const PointerButtons held :
       {PointerButtons{.right = true}, PointerButtons{.right = true, .middle = true}}) {
    clock.OnPointerMove(held, Screen({600, 600}));
  }
  Release(kMoveCell, PointerButton::Right);
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (cell != kMoveCell) {
      Press(cell == kExitCell ? 0 : cell);  // not the hide or exit cell's commands
      clock.OnPointerMove(PointerButtons{.left = true}, Screen({600, 600}));
      DeliverLostPointer();
      clock.OnPointerRelease(PointerButton::Left, Screen({600, 600}));
    }
  }
  EXPECT_TRUE(platform.LogOf("MoveWindowTo").empty());
  // Left and right held together on the Move cell move nothing either.
  Press(kMoveCell);
  Press(kMoveCell, PointerButton::Right);
  clock.OnPointerMove(PointerButtons{.left = true, .right = true}, Screen({600, 600}));
  EXPECT_TRUE(platform.LogOf("MoveWindowTo").empty());
  Release(kMoveCell, PointerButton::Right);
  clock.OnPointerMove(PointerButtons{.left = true}, OnCell(kMoveCell, {2, 1}));
  EXPECT_EQ(platform.position.x, 1);
  EXPECT_EQ(platform.position.y, 0);
  // Only the left button's own press on the Move cell asks the desktop to move it.
  EXPECT_EQ(platform.moveWithPointerAsks, 1);
}

// Where the desktop moves the window with the pointer, the pointer's places move
// nothing (mid-move they may mix places from before and after a step), and the store
// follows where the desktop puts the window, whether its release comes here or the
// pointer is next seen with no button held.
TEST_F(HotSpots, ADragTheDesktopMovesStoresWhereTheDesktopPutsTheWindow) {
  platform.desktopMoves = true;
  for (const bool releaseComes : {true, false}) {
    SCOPED_TRACE(releaseComes ? "release" : "no release");
    platform.position = {100, 200};
    clock.OnPointerPress(PointerButton::Left, OnCell(kMoveCell, {8, 4}));
    clock.OnPointerMove(PointerButtons{.left = true}, Screen({500, 500}));
    platform.position = {130, 190};
    clock.OnWindowPlaced();
    EXPECT_EQ(Stored("Left"), "1950");
    EXPECT_EQ(Stored("Top"), "2850");
    platform.position = {140, 195};
    if (releaseComes) {
      clock.OnPointerRelease(PointerButton::Left, Screen({900, 900}));
    } else {
      clock.OnPointerMove(PointerButtons{}, Screen({900, 900}));
    }
    EXPECT_TRUE(platform.LogOf("MoveWindowTo").empty());
    EXPECT_EQ(Stored("Left"), "2100");
    EXPECT_EQ(Stored("Top"), "2925");
    // The press has ended: the next one is its own.
    const Flag amerEuro = main.State().AmerEuro;
    Click(kSwapCell);
    EXPECT_EQ(main.State().AmerEuro, Toggled(amerEuro));
  }
  EXPECT_EQ(platform.moveWithPointerAsks, 2);
}

TEST_F(HotSpots, PressAndReleaseWithoutMoveSavesTheSamePosition) {
  platform.position = {30, -10};
  Click(kMoveCell);
  EXPECT_EQ(Stored("Left"), "450");
  EXPECT_EQ(Stored("Top"), "-150");
}

TEST_F(HotSpots, ToggleSavesInItsPressAndItsReleaseHasNothingMoreToWrite) {
  Press(kTopMostCell);
  EXPECT_EQ(platform.LogOf("WriteSetting TopMost"),
            std::vector<std::string>{"WriteSetting TopMost False"});
  Release(kTopMostCell);
  EXPECT_EQ(platform.LogOf("WriteSetting TopMost").size(), 1u);
  EXPECT_EQ(platform.LogOf("CommitSettings").size(), 1u);
}

}  // namespace
}  // namespace tavorin
