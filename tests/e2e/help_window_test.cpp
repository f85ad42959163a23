// The help window as a user meets it: opened at the first start, its check box
// deciding the next start, Close and the Help cell.
#include <gtest/gtest.h>

#include "core/face_layout.h"
#include "harness/clock_test.h"

namespace tavorin::e2e {
namespace {

class HelpWindowTest : public ClockTest {
 protected:
  WindowInfo Help() { return session().probe().Window(kAboutClass); }
  bool HelpShown() { return Help().visible; }
  // A left click at (x, y) of the help window's client area.
  void ClickInHelp(int x, int y) {
    const WindowInfo help = Help();
    session().x().Click({help.clientLeft + x, help.clientTop + y}, XDisplay::kLeftButton);
    ParkPointer();
  }
  static constexpr int kBoxX = 134, kBoxY = 238;      // the 13 x 13 box at (128, 232)
  static constexpr int kCloseX = 185, kCloseY = 238;  // the Close button at (147, 227)
};

TEST_F(HelpWindowTest, UntickedBoxIsStoredAndTheNextStartOpensNoHelp) {
  ASSERT_NO_FATAL_FAILURE(StartClock());  // empty store: the help window opens, box ticked
  ASSERT_TRUE(WaitUntil([&] { return HelpShown(); }, kEffectTimeout));

  ClickInHelp(kBoxX, kBoxY);
  EXPECT_TRUE(
      WaitUntil([&] { return session().registry().Value(kSettingsKey, "ShowAbout") == "0"; },
                kEffectTimeout));
  EXPECT_TRUE(HelpShown());  // the box only decides the next start

  ClickInHelp(kCloseX, kCloseY);
  EXPECT_TRUE(WaitUntil([&] { return !HelpShown(); }, kEffectTimeout));
  EXPECT_TRUE(Help().found);  // hidden, not destroyed

  // The Help cell brings the same window back, the box as the user left it:
  // ticking it again stores "1".
  ClickCell(kHelpCell);
  ASSERT_TRUE(WaitUntil([&] { return HelpShown(); }, kEffectTimeout));
  EXPECT_EQ(Help().count, 1);
  ClickInHelp(kBoxX, kBoxY);
  EXPECT_TRUE(
      WaitUntil([&] { return session().registry().Value(kSettingsKey, "ShowAbout") == "1"; },
                kEffectTimeout));
  ClickInHelp(kBoxX, kBoxY);
  ASSERT_TRUE(
      WaitUntil([&] { return session().registry().Value(kSettingsKey, "ShowAbout") == "0"; },
                kEffectTimeout));

  ClickCell(kExitCell);
  ASSERT_TRUE(session().ClockEnds(kEffectTimeout));
  ASSERT_NO_FATAL_FAILURE(StartClock());
  EXPECT_FALSE(WaitUntil([&] { return HelpShown(); }, std::chrono::seconds(2)));
  EXPECT_TRUE(Help().found);  // loaded, hidden
}

TEST_F(HelpWindowTest, DraggedClockOpensWhereItWasLeft) {
  session().registry().SetAll(kSettingsKey, {{"ShowAbout", "0"}});
  ASSERT_NO_FATAL_FAILURE(StartClock());
  const ScreenPoint from = CellCentre(face(), kMoveCell);
  const ScreenPoint to{from.x + 200, from.y + 150};
  session().x().Drag(from, to, XDisplay::kLeftButton);
  ParkPointer();
  ASSERT_TRUE(WaitUntil(
      [&] {
        return session().registry().Value(kSettingsKey, "Left") ==
               std::to_string((face().x + 200) * 15);
      },
      kEffectTimeout));
  EXPECT_EQ(session().registry().Value(kSettingsKey, "Top"), std::to_string((face().y + 150) * 15));

  // The face moved with the pointer: its Exit cell now stands 200 right and 150 down.
  const ScreenPoint moved{face().x + 200, face().y + 150};
  session().x().Click(CellCentre(moved, kExitCell), XDisplay::kLeftButton);
  ASSERT_TRUE(session().ClockEnds(kEffectTimeout));
  ASSERT_NO_FATAL_FAILURE(StartClock());
  EXPECT_EQ(clockWindow().clientLeft, moved.x);
  EXPECT_EQ(clockWindow().clientTop, moved.y);
}

}  // namespace
}  // namespace tavorin::e2e
