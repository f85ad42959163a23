#include <gtest/gtest.h>

#include <limits>

#include "clock_window/twips.h"
#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

// The platform's events arrive in pixels, button sets and booleans; the windows'
// logic takes them in twips and button bits.
class ClockEvents : public ClockFixture {
 protected:
  void SetUp() override { LoadAndClearLog(); }
};

TEST_F(ClockEvents, PointerPixelsBecomeTwipsAndOnlyTheLeftButtonAloneDrags) {
  platform.position = {200, 100};
  clock.OnPointerPress(kMoveCell, PointerButtons{.left = true}, PixelPoint{5, 10});
  EXPECT_EQ(main.State().DragOriginX, 75);
  EXPECT_EQ(main.State().DragOriginY, 150);
  platform.log.clear();
  for (const PointerButtons held : {PointerButtons{}, PointerButtons{.left = true, .right = true},
                                    PointerButtons{.middle = true}}) {
    clock.OnPointerMove(kMoveCell, held, PixelPoint{45, 3});
  }
  EXPECT_TRUE(platform.log.empty());
  clock.OnPointerMove(kMoveCell, PointerButtons{.left = true}, PixelPoint{45, 3});
  EXPECT_EQ(platform.position.x, 240);
  EXPECT_EQ(platform.position.y, 93);
  clock.OnPointerRelease(kMoveCell, PointerButtons{.left = true}, PixelPoint{45, 3});
  EXPECT_EQ(Stored("Left"), "3600");
  EXPECT_EQ(Stored("Top"), "1395");

  // Any one button runs a command.
  clock.OnPointerPress(kSwapCell, PointerButtons{.middle = true}, PixelPoint{});
  EXPECT_EQ(Stored("AmerEuro"), "False");
}

TEST_F(ClockEvents, HelpBoxClickStoresItsStateAndBothClosesOnlyHide) {
  clock.OnPointerPress(kHelpCell, PointerButtons{.right = true}, PixelPoint{});
  ASSERT_TRUE(platform.helpVisible);
  platform.helpChecked = false;  // the user cleared the box
  clock.OnHelpCheckClick();
  EXPECT_EQ(main.ShowAbout(), 0);
  EXPECT_EQ(Stored("ShowAbout"), "0");
  clock.OnHelpCloseClick();
  EXPECT_FALSE(platform.helpVisible);
  clock.OnPointerPress(kHelpCell, PointerButtons{.left = true}, PixelPoint{});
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
  for (const Case& c : {Case{1500, 100}, Case{-757, -50}, Case{7.5f, 0}, Case{22.5f, 2},
                        Case{-22.5f, -2}, Case{3.4e38f, kLimit}, Case{-3.4e38f, -kLimit},
                        Case{std::numeric_limits<float>::infinity(), kLimit}}) {
    EXPECT_EQ(TwipsToPixels(c.twips), c.pixels) << c.twips;
  }
  EXPECT_EQ(PixelsToTwips(-50), -750.0f);
}

}  // namespace
}  // namespace tavorin
