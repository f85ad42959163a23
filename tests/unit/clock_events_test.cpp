/*
 * Checks what the help window's events do to the stored ShowAbout setting and to the window's
 * visibility, that only the clock's close request ends the program, and how twips convert to
 * pixels.
 */
#include <gtest/gtest.h>

#include <limits>

#include "clock_window/twips.h"
#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

// The platform's events for the help window and the window system's close.
class ClockEvents : public ClockFixture {
 protected:
  void SetUp() override { LoadAndClearLog(); }
};

TEST_F(ClockEvents, HelpBoxClickStoresItsStateAndBothClosesOnlyHide) {
  Click(kHelpCell, PointerButton::Right);
  ASSERT_TRUE(platform.helpVisible);
  clock.OnHelpCheckClick();
  EXPECT_EQ(main.ShowAbout(), 0);
  EXPECT_EQ(Stored("ShowAbout"), "0");
  clock.OnHelpCloseClick();
  EXPECT_FALSE(platform.helpVisible);
  Click(kHelpCell);
  clock.OnHelpCloseBox();
  EXPECT_FALSE(platform.helpVisible);
  EXPECT_FALSE(platform.ended);
  clock.OnClockCloseRequested();
  EXPECT_TRUE(platform.ended);
}

TEST(Twips, ToTheNearestPixelHalvesToEvenAndAlwaysAPosition) {
  struct Case {
    float twips;
    int pixels;
  };
  constexpr int kLimit = std::numeric_limits<int>::max() / 2;
  // At 15 twips to a pixel, -757 is about -50.5 and rounds to -50, while 7.5 and 22.5 are exact
  // halves, 0.5 and 1.5, and go to the even 0 and 2. Huge and infinite values stop at the limit.
  for (const Case& c : {Case{1500, 100}, Case{-757, -50}, Case{7.5f, 0}, Case{22.5f, 2},
                        Case{-22.5f, -2}, Case{3.4e38f, kLimit}, Case{-3.4e38f, -kLimit},
                        Case{std::numeric_limits<float>::infinity(), kLimit}}) {
    EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
  }
  EXPECT_EQ(PixelsToTwips(-50), -750.0f);
}

}  // namespace
}  // namespace tavorin
