#include <gtest/gtest.h>

#include <limits>

#include "clock_window/twips.h"
#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

// The platform's events for the help window and the window system's close.
class ClockEvents : public ClockFixture {
 protected:
  void SetUp() override { Load(); }
};

TEST_F(ClockEvents, HelpBoxClickStoresItsStateAndBothClosesOnlyHide) {
  Click(kHelpCell, PointerButton::Right);
  ASSERT_TRUE(program.help.shown);
  ASSERT_TRUE(program.help.checked);
  desktop.ClickHelpBox(program);  // the user cleared the box
  EXPECT_FALSE(program.help.checked);
  EXPECT_EQ(main.ShowAbout(), 0);
  EXPECT_EQ(Stored("ShowAbout"), "0");
  desktop.ClickHelpClose(program);
  EXPECT_FALSE(program.help.shown);
  EXPECT_EQ(desktop.FocusOf(program), simulated::Focus::Clock) << "the clock is active again";
  Click(kHelpCell);
  desktop.CloseHelpByItsCloseBox(program);
  EXPECT_FALSE(program.help.shown);
  EXPECT_FALSE(program.ended);
  desktop.AskToClose(program);
  EXPECT_TRUE(program.ended);
}

TEST(Twips, ToTheNearestPixelHalvesToEvenAndAlwaysAPosition) {
  struct Case {
    float twips;
    int pixels;
  };
  constexpr int kLimit = std::numeric_limits<int>::max() / 2;
  for (const Case& c : {Case{1500, 100}, Case{-757, -50}, Case{7.5f, 0}, Case{22.5f, 2},
                        Case{-22.5f, -2}, Case{3.4e38f, kLimit}, Case{-3.4e38f, -kLimit},
                        Case{std::numeric_limits<float>::infinity(), kLimit}}) {
    EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
  }
  EXPECT_EQ(PixelsToTwips(-50), -750.0f);
}

}  // namespace
}  // namespace tavorin
