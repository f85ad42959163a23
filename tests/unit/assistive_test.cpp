// What assistive technology is told about the clock, and what its actions do.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/hot_spots.h"
#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

class Assistive : public ClockFixture {
 protected:
  void SetUp() override { Load(); }
  std::string NameOf(int cell) const {
    for (const AccessibleButton& button : clock.DescribeClockWindow().buttons) {
      if (button.cell == cell) {
        return button.name;
      }
    }
    return "<no button>";
  }
};

TEST_F(Assistive, TheWindowIsNamedAsTheFaceReadsInTheFacesOrder) {
  // The simulated desktop's clock: 2000-07-08 12:34:56, shown month first by default.
  EXPECT_EQ(clock.DescribeClockWindow().name, "12:34:56, July 8, 2000");
  desktop.AccessibleAction(program, kSwapCell);
  EXPECT_EQ(clock.DescribeClockWindow().name, "12:34:56, 8 July 2000");
  // Asked between ticks, it is what the face shows, not a fresh reading of the clock:
  // the wall clock is past 57 s, and the tick comes late.
  desktop.timerLateness = std::chrono::milliseconds(500);
  desktop.Advance(std::chrono::milliseconds(1200));
  ASSERT_EQ(desktop.Time().second, 57);
  EXPECT_EQ(clock.DescribeClockWindow().name, "12:34:56, 8 July 2000");
  desktop.Advance(std::chrono::milliseconds(300));
  EXPECT_EQ(clock.DescribeClockWindow().name, "12:34:57, 8 July 2000");
}

TEST(AssistiveBeforeLoad, AFaceNotYetDrawnReadsAsNothing) {
  SimulatedDesktop desktop;
  SimulatedPlatform platform{desktop};
  const Clock clock{platform};
  EXPECT_EQ(clock.DescribeClockWindow().name, "");
}

TEST_F(Assistive, SevenButtonsLeftToRightTheTogglesNamedByTheirSettingTheRestByTheirTooltips) {
  const std::vector<AccessibleButton> buttons = clock.DescribeClockWindow().buttons;
  const std::vector<int> cells{kHideCell, kRunAtLogonCell, kTopMostCell, kMoveCell,
                               kSwapCell, kHelpCell,       kExitCell};
  ASSERT_EQ(buttons.size(), cells.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    SCOPED_TRACE(cells[i]);
    EXPECT_EQ(buttons[i].cell, cells[i]);
    const std::string shown = Tip(cells[i]);
    const std::string tip = shown.empty() ? std::string(CellByIndex(cells[i]).tooltip) : shown;
    const bool toggle = cells[i] == kTopMostCell || cells[i] == kRunAtLogonCell;
    EXPECT_EQ(buttons[i].toggle, toggle);
    EXPECT_EQ(toggle ? buttons[i].description : buttons[i].name, tip);
    EXPECT_EQ(buttons[i].pressable, cells[i] != kMoveCell);
    EXPECT_FALSE(buttons[i].focused);
  }
  EXPECT_EQ(NameOf(kHideCell), "Hide For 10 Seconds");
  // The toggles keep their names; their checked state and their description follow the
  // setting. (The defaults: on top, not started at logon.)
  EXPECT_EQ(NameOf(kTopMostCell), "Always On Top");
  EXPECT_EQ(NameOf(kRunAtLogonCell), "Run When Windows Starts Up");
  const auto button = [&](int cell) {
    for (const AccessibleButton& b : clock.DescribeClockWindow().buttons) {
      if (b.cell == cell) {
        return b;
      }
    }
    return AccessibleButton{};
  };
  EXPECT_TRUE(button(kTopMostCell).checked);
  EXPECT_FALSE(button(kRunAtLogonCell).checked);
  desktop.AccessibleAction(program, kTopMostCell);
  desktop.AccessibleAction(program, kRunAtLogonCell);
  EXPECT_FALSE(button(kTopMostCell).checked);
  EXPECT_TRUE(button(kRunAtLogonCell).checked);
  EXPECT_EQ(NameOf(kTopMostCell), "Always On Top");
  EXPECT_EQ(button(kTopMostCell).description, "Make Always On Top");
  EXPECT_EQ(button(kRunAtLogonCell).description, "Run Manually");
  EXPECT_EQ(button(kTopMostCell).description, Tip(kTopMostCell));
}

// A button's action against a left click on its cell, each on a fresh clock: the
// desktop must end up the same, but for the pointer hold a press takes.
TEST(AssistiveActions, EachButtonDoesWhatALeftClickDoes) {
  struct Outcomes {
    simulated::Outcome before, after;
  };
  const auto outcome = [](bool byAction, int cell) {
    SimulatedDesktop desktop;
    SimulatedPlatform platform{desktop};
    Clock clock{platform};
    platform.ReportTo(clock);
    platform.Load();
    DesktopProgram& program = platform.program();
    const simulated::Outcome before = desktop.OutcomeOf(program);
    if (byAction) {
      desktop.AccessibleAction(program, cell);
    } else {
      const PixelRect bounds = desktop.CellBounds(cell);
      desktop.Click({program.clock.place.x + ((bounds.left + bounds.right) / 2),
                     program.clock.place.y + ((bounds.top + bounds.bottom) / 2)});
    }
    EXPECT_FALSE(program.holdsPointer);
    return Outcomes{before, desktop.OutcomeOf(program)};
  };
  for (const HotSpot& spot : kHotSpots) {
    SCOPED_TRACE(spot.place);
    const Outcomes byAction = outcome(true, spot.cell);
    if (spot.pressable) {
      EXPECT_NE(byAction.after, byAction.before);
      EXPECT_EQ(byAction.after, outcome(false, spot.cell).after);
    } else {
      EXPECT_EQ(byAction.after, byAction.before) << "Move has no action";
    }
  }
  const Outcomes digit = outcome(true, 0);
  EXPECT_EQ(digit.after, digit.before) << "a digit is no button";
}

TEST_F(Assistive, TheHelpWindowIsDescribedInTheDesktopsWords) {
  const AccessibleHelpWindow help = clock.DescribeHelpWindow();
  EXPECT_EQ(help.boxName, "Show Help On Start Up");
  EXPECT_EQ(help.closeName, "Close");
  EXPECT_EQ(help.pictureText,
            "The clock's face and what each part of it does. Left end cap: Hide For 10 "
            "Seconds. First colon: Run When Windows Starts Or Not. Second colon: Always On "
            "Top Or Not. Gap between time and date: Move. First slash: Swap Day and Month. "
            "Second slash: Show Help. Right end cap: Exit.");
  // The window's description is for the keyboard: how to reach the buttons, then each
  // by the name a screen reader says for it, left to right.
  const std::string& keyboard = help.description;
  EXPECT_NE(keyboard.find("start Tavorin again"), std::string::npos) << keyboard;
  EXPECT_NE(keyboard.find("Tab, Shift+Tab and the arrow keys"), std::string::npos) << keyboard;
  std::size_t at = 0;
  for (const AccessibleButton& button : clock.DescribeClockWindow().buttons) {
    const std::size_t found = keyboard.find(" " + button.name + " ", at);
    EXPECT_NE(found, std::string::npos) << button.name << " after " << at << ": " << keyboard;
    at = found == std::string::npos ? at : found;
  }
  EXPECT_EQ(keyboard.find("click"), std::string::npos) << "no pointer words: " << keyboard;
  desktop.words.logonCaption = {"Run When You", "Log In Or Not"};
  EXPECT_NE(clock.DescribeHelpWindow().pictureText.find("First colon: Run When You Log In Or Not."),
            std::string::npos);
}

}  // namespace
}  // namespace tavorin
