// The face's rounded ends: the only pictures with see-through (pure white) pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "committed_assets.h"
#include "face_rules.h"

namespace tavorin::asset_tests {
namespace {

constexpr int kCornerReach = 9;  // white may only appear this close to a corner
constexpr int kStraightTop = 9;  // rows 9-29 are clear of both corners
constexpr int kStraightBottom = 29;

struct CapCase {
  const char* file;
  int width;
  bool frame_on_left;
  int frame_min;  // the frame column's range of greys
  int frame_max;
  int white_pixels;
};

void PrintTo(const CapCase& cap, std::ostream* out) { *out << cap.file; }

class EndCap : public ::testing::TestWithParam<CapCase> {
 protected:
  const support::Image& cap() const { return CommittedBmp(GetParam().file); }
  // Columns counted from the cap's outer side, where the frame line runs.
  int FromOuterSide(int x) const { return GetParam().frame_on_left ? x : cap().width - 1 - x; }
  int ColumnAt(int from_outer_side) const {
    return GetParam().frame_on_left ? from_outer_side : cap().width - 1 - from_outer_side;
  }
  bool IsWhite(int x, int y) const {
    return x < 0 || y < 0 || x >= cap().width || y >= cap().height ||
           cap().At(x, y) == support::kWhite;
  }
};

TEST_P(EndCap, HasItsSize) {
  EXPECT_EQ(cap().width, GetParam().width);
  EXPECT_EQ(cap().height, kFaceRows);
}

// The white pixels must form a clean staircase tucked into the two outer corners: each
// one's neighbours towards the outer side and towards the nearer edge are white too.
TEST_P(EndCap, WhiteOnlyFillsTheOuterCorners) {
  const int outward = GetParam().frame_on_left ? -1 : 1;
  int top_corner = 0;
  int bottom_corner = 0;
  for (int y = 0; y < cap().height; ++y) {
    for (int x = 0; x < cap().width; ++x) {
      if (!IsWhite(x, y)) continue;
      const bool top = y < kCornerReach;
      ASSERT_TRUE(FromOuterSide(x) < kCornerReach && (top || y >= kFaceRows - kCornerReach))
          << "white away from the corners at (" << x << ", " << y << ")";
      ASSERT_TRUE(IsWhite(x + outward, y) && IsWhite(x, top ? y - 1 : y + 1))
          << "white pixel (" << x << ", " << y << ") is not part of the corner's staircase";
      (top ? top_corner : bottom_corner) += 1;
    }
  }
  EXPECT_EQ(top_corner + bottom_corner, GetParam().white_pixels);
  EXPECT_GE(top_corner, 10);
  EXPECT_GE(bottom_corner, 10);
}

TEST_P(EndCap, EverythingElseIsGreyAndClearOfTheColourKey) {
  for (int y = 0; y < cap().height; ++y) {
    for (int x = 0; x < cap().width; ++x) {
      if (IsWhite(x, y)) continue;
      const support::Rgb p = cap().At(x, y);
      ASSERT_LE(std::max({std::abs(p.r - p.g), std::abs(p.g - p.b), std::abs(p.r - p.b)}), 1)
          << "x " << x << " y " << y;
      ASSERT_LE(std::max({p.r, p.g, p.b}), kBrightestFaceGrey) << "x " << x << " y " << y;
    }
  }
}

TEST_P(EndCap, FrameLineRunsDownTheOuterColumnAndTheBodyContinuesInside) {
  const int frame_column = ColumnAt(0);
  for (int y = kStraightTop; y <= kStraightBottom; ++y) {
    SCOPED_TRACE("row " + std::to_string(y));
    const int frame = cap().Level(frame_column, y);
    EXPECT_GE(frame, GetParam().frame_min);
    EXPECT_LE(frame, GetParam().frame_max);
    EXPECT_GE(frame, cap().Level(frame_column, y - 1)) << "the frame line lightens downwards";
    for (int from_side = 1; from_side < cap().width; ++from_side) {
      ASSERT_EQ(cap().Level(ColumnAt(from_side), y), BackgroundLevel(y)) << from_side;
    }
  }
}

TEST_P(EndCap, JoinsTheNextCellWithoutASeam) {
  const int inner_column = ColumnAt(cap().width - 1);
  for (int y = 0; y < cap().height; ++y) {
    EXPECT_EQ(cap().Level(inner_column, y), BackgroundLevel(y)) << "row " << y;
  }
}

// Round each corner the frame line stays dark against the light rows it borders.
TEST_P(EndCap, FrameLineBendsRoundTheCorners) {
  const auto darkest_of_first_two = [](auto level_at, int steps) {
    int darkest = 255;
    int seen = 0;
    for (int i = 0; i < steps && seen < 2; ++i) {
      const int level = level_at(i);
      if (level == 255) continue;
      darkest = std::min(darkest, level);
      ++seen;
    }
    return darkest;
  };
  for (int y = 2; y < cap().height - 1; ++y) {
    if (y > 6 && y < 32) continue;  // light rows next to the two corners only
    const int darkest =
        darkest_of_first_two([&](int i) { return cap().Level(ColumnAt(i), y); }, cap().width);
    EXPECT_LE(darkest, BackgroundLevel(y) - 0x20) << "row " << y;
  }
  for (int from_side = 1; from_side <= 6; ++from_side) {
    const int x = ColumnAt(from_side);
    const int darkest =
        darkest_of_first_two([&](int i) { return cap().Level(x, i); }, cap().height);
    EXPECT_LE(darkest, 0x8F) << "column " << from_side << " from the outer side";
  }
}

INSTANTIATE_TEST_SUITE_P(BothEnds, EndCap,
                         ::testing::Values(CapCase{"left_cap.bmp", 12, true, 0x75, 0x87, 24},
                                           CapCase{"right_cap.bmp", 10, false, 0x79, 0x82, 29}));

TEST(LeftCap, EachCornerHasTwelveWhitePixels) {
  const support::Image& cap = CommittedBmp("left_cap.bmp");
  int top = 0;
  int bottom = 0;
  for (int y = 0; y < cap.height; ++y) {
    for (int x = 0; x < cap.width; ++x) {
      if (cap.At(x, y) == support::kWhite) (y < kFaceRows / 2 ? top : bottom) += 1;
    }
  }
  EXPECT_EQ(top, 12);
  EXPECT_EQ(bottom, 12);
}

}  // namespace
}  // namespace tavorin::asset_tests
