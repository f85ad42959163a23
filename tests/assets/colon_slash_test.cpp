// The colon between the time fields and the slash between the date fields.
#include <gtest/gtest.h>

#include <vector>

#include "committed_assets.h"
#include "face_rules.h"

namespace tavorin::asset_tests {
namespace {

// A row without ink keeps first and last at -1 and count at 0. The span last - first + 1 then
// comes to 1, so it disagrees with count.
struct InkRun {
  int first = -1;
  int last = -1;
  int count = 0;  // ink pixels in the row; equals the run length when the run is solid
};

InkRun InkInRow(const support::Image& picture, int y) {
  InkRun run;
  for (int x = 0; x < picture.width; ++x) {
    if (IsInk(picture.Level(x, y))) {
      // The -1 marks "not set yet", so only the leftmost ink pixel is kept here, while last moves
      // on to the rightmost one.
      if (run.first < 0) run.first = x;
      run.last = x;
      ++run.count;
    }
  }
  return run;
}

bool InColonDot(int x, int y) {
  const bool dot_rows = (y >= 12 && y <= 14) || (y >= 24 && y <= 26);
  return dot_rows && x <= 2;
}

TEST(Colon, IsTwoSquareDotsAtTheLeft) {
  const support::Image& colon = CommittedBmp("colon.bmp");
  ASSERT_EQ(colon.width, 7);
  ASSERT_EQ(colon.height, kFaceRows);
  for (int y = 0; y < colon.height; ++y) {
    for (int x = 0; x < colon.width; ++x) {
      // Comparing the two booleans catches both a hole inside a dot and stray ink outside it.
      ASSERT_EQ(IsInk(colon.Level(x, y)), InColonDot(x, y)) << "x " << x << " y " << y;
      if (InColonDot(x, y)) {
        ASSERT_EQ(colon.Level(x, y), DigitInkLevel(y)) << "dots take the segments' tone";
      }
    }
  }
}

TEST(Colon, DotsCastAShadowRightAndBelow) {
  const support::Image& colon = CommittedBmp("colon.bmp");
  EXPECT_TRUE(ShadowFallsDownRightOfInk(colon));
  // For the dot ending at row 14 the probes are (3, 15) and (2, 16), both just outside the ink but
  // within three pixels down and right of it.
  for (const int dot_bottom : {14, 26}) {
    EXPECT_LT(colon.Level(3, dot_bottom + 1), BackgroundLevel(dot_bottom + 1)) << "right";
    EXPECT_LT(colon.Level(2, dot_bottom + 2), BackgroundLevel(dot_bottom + 2)) << "below";
  }
}

TEST(Slash, IsANarrowStrokeFromUpperRightToLowerLeft) {
  const support::Image& slash = CommittedBmp("slash.bmp");
  ASSERT_EQ(slash.width, 10);
  ASSERT_EQ(slash.height, kFaceRows);
  // Starts past the last column, so the first inked row passes the lean check wherever it begins.
  int previous_first = slash.width;
  for (int y = 0; y < slash.height; ++y) {
    SCOPED_TRACE("row " + std::to_string(y));
    const InkRun run = InkInRow(slash, y);
    if (y < 11 || y > 27) {
      EXPECT_EQ(run.count, 0);
      continue;
    }
    ASSERT_GE(run.count, 2);
    EXPECT_LE(run.count, 3);
    // Ink at columns 3 and 5 alone would span 3 pixels but count 2, and fail.
    EXPECT_EQ(run.last - run.first + 1, run.count) << "the stroke has a gap";
    EXPECT_LE(run.first, previous_first) << "the stroke must lean down to the left";
    previous_first = run.first;
    for (int x = run.first; x <= run.last; ++x) {
      EXPECT_EQ(slash.Level(x, y), DigitInkLevel(y)) << "the stroke takes the segments' tone";
    }
  }
  const InkRun top = InkInRow(slash, 11);
  EXPECT_TRUE(top.first <= 5 && top.last >= 5 && top.last <= 7) << top.first << "-" << top.last;
  const InkRun bottom = InkInRow(slash, 27);
  EXPECT_EQ(bottom.first, 0);
  EXPECT_EQ(bottom.last, 1);
}

TEST(Slash, CastsAShadowToItsRight) {
  const support::Image& slash = CommittedBmp("slash.bmp");
  EXPECT_TRUE(ShadowFallsDownRightOfInk(slash));
  // Row 11 is the stroke's first, with no ink above it to cast a shadow, so the check starts a
  // little lower.
  for (int y = 13; y <= 27; ++y) {
    const int beside = InkInRow(slash, y).last + 1;
    EXPECT_LT(slash.Level(beside, y), BackgroundLevel(y)) << "row " << y;
  }
}

}  // namespace
}  // namespace tavorin::asset_tests
