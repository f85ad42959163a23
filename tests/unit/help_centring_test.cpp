// The help window's first place: its whole window, frame included, in the screen's
// middle, whatever frame the window manager draws.
#include <gtest/gtest.h>

#include <cstdlib>

#include "pictures/scaled_help.h"

namespace tavorin {
namespace {

struct Centring {
  pictures::PixelPlace screen;
  pictures::FrameMargins frame;
  int left = 0;  // where the client area's corner goes
  int top = 0;
};

TEST(HelpCentring, TheFrameNotTheClientAreaStandsInTheMiddle) {
  const pictures::PixelPlace screen{0, 0, 1280, 800};
  for (const Centring& c : {
           Centring{screen, {0, 0, 0, 0}, 464, 270},                    // no frame
           Centring{screen, {0, 41, 0, 0}, 464, 290},                   // a title bar alone (KWin)
           Centring{screen, {4, 24, 4, 4}, 464, 280},                   // title bar and borders
           Centring{screen, {10, 30, 2, 6}, 468, 282},                  // uneven sides
           Centring{{1280, 100, 1920, 1080}, {0, 0, 0, 0}, 2064, 510},  // a second monitor
       }) {
    const pictures::PixelPlace place = pictures::CentredWithFrame(c.screen, 352, 260, c.frame);
    EXPECT_EQ(place.left, c.left) << c.frame.left << "," << c.frame.top;
    EXPECT_EQ(place.top, c.top) << c.frame.left << "," << c.frame.top;
    EXPECT_EQ(place.width, 352);
    EXPECT_EQ(place.height, 260);
    // The outer window's middle is the screen's, to the pixel a halving drops.
    const int outerLeft = place.left - c.frame.left;
    const int outerRight = place.left + 352 + c.frame.right;
    EXPECT_LE(std::abs((outerLeft - c.screen.left) - (c.screen.left + c.screen.width - outerRight)),
              1);
  }
}

}  // namespace
}  // namespace tavorin
