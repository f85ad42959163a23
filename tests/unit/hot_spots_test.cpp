#include <gtest/gtest.h>

#include "clock_window/pointer.h"
#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

class HotSpots : public ClockFixture {
 protected:
  void SetUp() override { LoadAndClearLog(); }
  void Press(int cell, std::int16_t button, float x = 0, float y = 0) {
    main.Image2MouseDown(static_cast<std::int16_t>(cell), button, x, y);
  }
  void Move(int cell, std::int16_t buttons, float x, float y) {
    main.Image2MouseMove(static_cast<std::int16_t>(cell), buttons, x, y);
  }
  void Release(int cell, std::int16_t button) {
    main.Image2MouseUp(static_cast<std::int16_t>(cell), button, 0, 0);
  }
};

TEST_F(HotSpots, EveryButtonRunsTheCommand) {
  for (const std::int16_t button : {kLeftButton, kRightButton, kMiddleButton}) {
    SCOPED_TRACE(testing::Message() << "button " << button);
    const Flag startup = main.State().Startup;
    const Flag topMost = main.State().TopMost;
    const Flag amerEuro = main.State().AmerEuro;
    Press(kRunAtLogonCell, button);
    Press(kTopMostCell, button);
    Press(kSwapCell, button);
    EXPECT_EQ(main.State().Startup, Toggled(startup));
    EXPECT_EQ(main.State().TopMost, Toggled(topMost));
    EXPECT_EQ(main.State().AmerEuro, Toggled(amerEuro));

    const int shows = platform.helpShowCount;
    Press(kHelpCell, button);
    EXPECT_EQ(platform.helpShowCount, shows + 1);
    EXPECT_TRUE(platform.helpVisible);

    Press(kHideCell, button);
    EXPECT_FALSE(platform.clockVisible);
    platform.ShowClockWindow();
  }
}

TEST_F(HotSpots, ExitWithAnyButtonEndsAtOnceAndWritesNothing) {
  for (const std::int16_t button : {kLeftButton, kRightButton, kMiddleButton}) {
    platform.log.clear();
    platform.ended = false;
    Press(kExitCell, button);
    EXPECT_TRUE(platform.ended);
    EXPECT_EQ(platform.log, std::vector<std::string>{"End"});
  }
}

TEST_F(HotSpots, DigitCellsRunNothingButEveryReleaseSaves) {
  for (int cell = 0; cell < 14; ++cell) {
    Press(cell, kLeftButton);
  }
  EXPECT_TRUE(platform.log.empty());
  for (int cell = 0; cell <= 20; ++cell) {
    platform.log.clear();
    Release(cell, cell % 2 ? kRightButton : kLeftButton);
    EXPECT_EQ(platform.LogOf("WriteSetting").size(), 6u) << cell;
  }
}

TEST_F(HotSpots, SwapShowsTheNewOrderAtOnceAndTwiceGivesItBack) {
  Press(kSwapCell, kLeftButton);
  EXPECT_EQ(FaceText(), "12:34:56 08/07/2000");
  EXPECT_EQ(platform.cellTooltip[6], "Day");
  EXPECT_EQ(platform.cellTooltip[9], "Month");
  EXPECT_EQ(Stored("AmerEuro"), "False");
  Press(kSwapCell, kLeftButton);
  EXPECT_EQ(FaceText(), "12:34:56 07/08/2000");
  EXPECT_EQ(platform.cellTooltip[6], "Month");
  EXPECT_EQ(Stored("AmerEuro"), "True");
}

TEST_F(HotSpots, DragFollowsThePointerHorizontallyThenVertically) {
  platform.position = {100, 200};                // 1500 and 3000 twips
  Press(kMoveCell, kLeftButton, 120.5f, 61.5f);  // halves to even: 120, 62
  EXPECT_EQ(main.State().DragOriginX, 120);
  EXPECT_EQ(main.State().DragOriginY, 62);
  platform.log.clear();
  Move(kMoveCell, kLeftButton, 120 + 450, 62 - 150);
  EXPECT_EQ(platform.log,
            (std::vector<std::string>{"MoveWindowTo 130 200", "MoveWindowTo 130 190"}));
  Release(kMoveCell, kLeftButton);
  EXPECT_EQ(Stored("Left"), "1950");
  EXPECT_EQ(Stored("Top"), "2850");
}

TEST_F(HotSpots, OnlyTheLeftButtonAloneOnTheMoveCellMoves) {
  Press(kMoveCell, kRightButton, 30, 45);  // a right press records the origin, moves nothing
  EXPECT_EQ(main.State().DragOriginX, 30);
  platform.log.clear();
  for (const std::int16_t buttons : {0, 2, 3, 4, 5}) {
    Move(kMoveCell, static_cast<std::int16_t>(buttons), 600, 600);
  }
  for (int cell = 0; cell <= 20; ++cell) {
    if (cell != kMoveCell) {
      Move(cell, kLeftButton, 600, 600);
    }
  }
  EXPECT_TRUE(platform.log.empty());
  Move(kMoveCell, kLeftButton, 30 + 15, 45);
  EXPECT_EQ(platform.position.x, 1);  // 15 twips
  EXPECT_EQ(platform.position.y, 0);
}

TEST_F(HotSpots, PressAndReleaseWithoutMoveSavesTheSamePosition) {
  platform.position = {30, -10};
  Press(kMoveCell, kLeftButton, 100, 100);
  Release(kMoveCell, kLeftButton);
  EXPECT_EQ(Stored("Left"), "450");
  EXPECT_EQ(Stored("Top"), "-150");
}

TEST_F(HotSpots, ToggleSavesInItsPressAndAgainAtRelease) {
  Press(kTopMostCell, kLeftButton);
  EXPECT_EQ(platform.LogOf("WriteSetting TopMost"),
            std::vector<std::string>{"WriteSetting TopMost False"});
  Release(kTopMostCell, kLeftButton);
  EXPECT_EQ(platform.LogOf("WriteSetting TopMost").size(), 2u);
}

}  // namespace
}  // namespace tavorin
