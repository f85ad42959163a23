// The scale the clock is drawn at, from what a desktop gives: Xft.dpi, Qt's screen
// factors and Qt's overall factor, alone and together.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "pictures/desktop_scale.h"

namespace tavorin::pictures {
namespace {

struct Given {
  std::string name;
  DesktopScaleHints hints;
  int dotsPerInch;
  int percent;  // the pictures drawn for it
};

TEST(DesktopScale, EachWayOfSayingAScaleGivesThatScaleOnce) {
  for (const Given& c : {
           Given{"nothing said", {}, 96, 100},
           Given{"Xft.dpi 144", {144, std::nullopt, std::nullopt}, 144, 150},
           Given{"Xft.dpi 192", {192, std::nullopt, std::nullopt}, 192, 200},
           Given{"screen factor 2 alone", {std::nullopt, 2.0, std::nullopt}, 192, 200},
           Given{"scale factor 2 alone", {std::nullopt, std::nullopt, 2.0}, 192, 200},
           Given{"Plasma's pair at 200 %", {192, 2.0, std::nullopt}, 192, 200},
           Given{"Plasma's pair at 150 %", {144, 1.5, std::nullopt}, 144, 150},
           Given{"a screen factor over a larger Xft.dpi", {192, 1.25, std::nullopt}, 192, 200},
           Given{"Xft.dpi 120 enlarged by 1.25", {120, std::nullopt, 1.25}, 150, 150},
           Given{"the pair enlarged again", {192, 2.0, 1.5}, 288, 300},
           Given{"a broken Xft.dpi of 0", {0, std::nullopt, std::nullopt}, 96, 100},
           Given{"far past the largest scale", {std::nullopt, std::nullopt, 50.0}, 4800, 300},
       }) {
    SCOPED_TRACE(c.name);
    const int dotsPerInch = DesktopDotsPerInch(c.hints);
    EXPECT_EQ(dotsPerInch, c.dotsPerInch);
    EXPECT_EQ(NearestScale(dotsPerInch).percent(), c.percent);
  }
}

TEST(DesktopScale, QtsTextsAreReadAsQtWritesThemAndNothingElse) {
  EXPECT_EQ(ParsePositive("2"), 2.0);
  EXPECT_EQ(ParsePositive("1.5"), 1.5);
  EXPECT_EQ(ParsePositive("192"), 192.0);
  for (const char* wrong : {"", "0", "-2", "2x", " 2", "nan", "inf", "two"}) {
    EXPECT_EQ(ParsePositive(wrong), std::nullopt) << "'" << wrong << "'";
  }
  EXPECT_EQ(ScreenScaleFactor("2"), 2.0);
  EXPECT_EQ(ScreenScaleFactor("eDP-1=2;HDMI-1=2;"), 2.0);   // as Plasma writes it
  EXPECT_EQ(ScreenScaleFactor("1.25;2"), 2.0);              // screens differ: the largest
  EXPECT_EQ(ScreenScaleFactor("DP-1=oops;DP-2=1.5"), 1.5);  // a broken entry counts for none
  EXPECT_EQ(ScreenScaleFactor(";;"), std::nullopt);
  EXPECT_EQ(ScreenScaleFactor("eDP-1="), std::nullopt);
}

}  // namespace
}  // namespace tavorin::pictures
