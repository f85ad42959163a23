#include <gtest/gtest.h>

#include "clock_window/pointer.h"
#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

class HotSpots : public ClockFixture {
 protected:
  void SetUp() override { LoadAndClearLog(); }
  void Press(int cell, std::int16_t button, float x = 0, float y = 0, std::int16_t shift = 0) {
    main.Image2MouseDown(static_cast<std::int16_t>(cell), button, shift, x, y);
  }
  void Move(int cell, std::int16_t buttons, float x, float y, std::int16_t shift = 0) {
    main.Image2MouseMove(static_cast<std::int16_t>(cell), buttons, shift, x, y);
  }
  void Release(int cell, std::int16_t button) {
    main.Image2MouseUp(static_cast<std::int16_t>(cell), button, 0, 0, 0);
  }
};

TEST_F(HotSpots, EveryButtonAndModifierRunsTheCommand) {
  for (const std::int16_t button : {kLeftButton, kRightButton, kMiddleButton}) {
    for (const std::int16_t shift : {std::int16_t{0}, kShiftKey, kCtrlKey, kAltKey}) {
      SCOPED_TRACE(testing::Message() << "button " << button << " shift " << shift);
      const Flag startup = main.State().Startup;
      const Flag topMost = main.State().TopMost;
      const Flag amerEuro = main.State().AmerEuro;
      Press(kRunAtLogonCell, button, 0, 0, shift);
      Press(kTopMostCell, button, 0, 0, shift);
      Press(kSwapCell, button, 0, 0, shift);
      EXPECT_EQ(main.State().Startup, Toggled(startup));
      EXPECT_EQ(main.State().TopMost, Toggled(topMost));
      EXPECT_EQ(main.State().AmerEuro, Toggled(amerEuro));

      const int shows = platform.helpShowCount;
      Press(kHelpCell, button, 0, 0, shift);
      EXPECT_EQ(platform.helpShowCount, shows + 1);
      EXPECT_TRUE(platform.helpVisible);

      Press(kHideCell, button, 0, 0, shift);
      EXPECT_FALSE(platform.clockVisible);
      platform.ShowClockWindow();
    }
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
    EXPECT_EQ(platform.LogOf("SaveSetting").size(), 6u) << cell;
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
  platform.left = 1500;
  platform.top = 3000;
  Press(kMoveCell, kLeftButton, 120.5f, 61.5f);  // halves to even: 120, 62
  EXPECT_EQ(main.State().DragOriginX, 120);
  EXPECT_EQ(main.State().DragOriginY, 62);
  platform.log.clear();
  Move(kMoveCell, kLeftButton, 120 + 450, 62 - 150);
  EXPECT_EQ(platform.left, 1950.0f);
  EXPECT_EQ(platform.top, 2850.0f);
  EXPECT_EQ(platform.log, (std::vector<std::string>{"SetLeft 1950.000000", "SetTop 2850.000000"}));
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
  Move(kMoveCell, kLeftButton, 30 + 15, 45, kShiftKey | kCtrlKey);
  EXPECT_EQ(platform.left, 15.0f);
  EXPECT_EQ(platform.top, 0.0f);
}

TEST_F(HotSpots, PressAndReleaseWithoutMoveSavesTheSamePosition) {
  platform.left = 450;
  platform.top = -150;
  Press(kMoveCell, kLeftButton, 100, 100);
  Release(kMoveCell, kLeftButton);
  EXPECT_EQ(Stored("Left"), "450");
  EXPECT_EQ(Stored("Top"), "-150");
}

TEST_F(HotSpots, ToggleSavesInItsPressAndAgainAtRelease) {
  Press(kTopMostCell, kLeftButton);
  EXPECT_EQ(platform.LogOf("SaveSetting TopMost"),
            std::vector<std::string>{"SaveSetting TopMost False"});
  Release(kTopMostCell, kLeftButton);
  EXPECT_EQ(platform.LogOf("SaveSetting TopMost").size(), 2u);
}

}  // namespace
}  // namespace tavorin
