// The ten seven-segment digit pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "committed_assets.h"
#include "face_rules.h"

namespace tavorin::asset_tests {
namespace {

constexpr int kDigitRight = 13;  // ink occupies columns 0-13 ...
constexpr int kDigitTop = 7;     // ... and rows 7-31
constexpr int kDigitBottom = 31;

struct Box {
  int left, top, right, bottom;  // inclusive
};

// The middle stretch of each bar, across its full 3 px thickness.
struct Bar {
  char name;
  Box middle;
};
constexpr std::array<Bar, 7> kBars{{
    {'a', {5, 7, 8, 9}},
    {'b', {11, 11, 13, 14}},
    {'c', {11, 23, 13, 27}},
    {'d', {5, 29, 8, 31}},
    {'e', {0, 23, 2, 27}},
    {'f', {0, 11, 2, 14}},
    {'g', {5, 18, 8, 20}},
}};

constexpr std::array<std::string_view, 10> kLitBars{
    "abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"};

// The two inner openings, which no digit ever inks.
constexpr std::array<Box, 2> kOpenings{{{3, 10, 10, 17}, {3, 21, 10, 28}}};

int InkCount(const support::Image& picture, const Box& box) {
  int count = 0;
  for (int y = box.top; y <= box.bottom; ++y) {
    for (int x = box.left; x <= box.right; ++x) {
      count += IsInk(picture.Level(x, y)) ? 1 : 0;
    }
  }
  return count;
}

int Area(const Box& box) { return (box.right - box.left + 1) * (box.bottom - box.top + 1); }

class DigitGlyph : public ::testing::TestWithParam<int> {
 protected:
  const support::Image& glyph() const { return CommittedBmp(DigitFileName(GetParam())); }
};

TEST_P(DigitGlyph, IsSeventeenByThirtyNine) {
  EXPECT_EQ(glyph().width, 17);
  EXPECT_EQ(glyph().height, kFaceRows);
}

TEST_P(DigitGlyph, LightsExactlyItsBars) {
  const std::string_view lit = kLitBars[static_cast<std::size_t>(GetParam())];
  for (const Bar& bar : kBars) {
    const bool should_light = lit.find(bar.name) != std::string_view::npos;
    EXPECT_EQ(InkCount(glyph(), bar.middle), should_light ? Area(bar.middle) : 0)
        << "bar " << bar.name << (should_light ? " should be lit" : " should be unlit");
  }
  for (const Box& opening : kOpenings) {
    EXPECT_EQ(InkCount(glyph(), opening), 0) << "ink inside an opening";
  }
}

TEST_P(DigitGlyph, InkStaysInTheDigitBoxAndShadesLikeTheOthers) {
  for (int y = 0; y < glyph().height; ++y) {
    for (int x = 0; x < glyph().width; ++x) {
      if (!IsInk(glyph().Level(x, y))) continue;
      ASSERT_TRUE(x <= kDigitRight && y >= kDigitTop && y <= kDigitBottom)
          << "ink outside the digit box at (" << x << ", " << y << ")";
      ASSERT_EQ(glyph().Level(x, y), DigitInkLevel(y)) << "x " << x << " y " << y;
    }
  }
}

TEST_P(DigitGlyph, CastsASoftShadowDownAndRight) {
  EXPECT_TRUE(ShadowFallsDownRightOfInk(glyph()));
}

INSTANTIATE_TEST_SUITE_P(AllDigits, DigitGlyph, ::testing::Range(0, 10));

TEST(DigitInk, EightFillsTheBoxFlushLeft) {
  const support::Image& eight = CommittedBmp(DigitFileName(8));
  int left = eight.width, right = -1, top = eight.height, bottom = -1;
  for (int y = 0; y < eight.height; ++y) {
    for (int x = 0; x < eight.width; ++x) {
      if (IsInk(eight.Level(x, y))) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
  }
  EXPECT_EQ(left, 0);
  EXPECT_EQ(right, kDigitRight);
  EXPECT_EQ(top, kDigitTop);
  EXPECT_EQ(bottom, kDigitBottom);
}

TEST(DigitInk, DarkensEvenlyFromTopToBottom) {
  EXPECT_NEAR(DigitInkLevel(kDigitTop), kInkDarkest, 2);
  EXPECT_NEAR(DigitInkLevel(kDigitBottom), kInkLightest, 2);
  const double slope = (kInkLightest - kInkDarkest) / double(kDigitBottom - kDigitTop);
  for (int row = kDigitTop; row <= kDigitBottom; ++row) {
    EXPECT_NEAR(DigitInkLevel(row), kInkDarkest + slope * (row - kDigitTop), 2.0) << "row " << row;
    if (row > kDigitTop) {
      EXPECT_GE(DigitInkLevel(row), DigitInkLevel(row - 1)) << "row " << row;
    }
  }
}

// A bar whose neighbour is unlit ends on the diagonal they would share: the ink in the
// 3 x 3 corner square steps by one pixel per row.
TEST(DigitInk, BarEndsAreBevelled) {
  struct Corner {
    int digit;
    int left;
    int top;
    std::array<int, 3> ink_per_row;
  };
  constexpr std::array<Corner, 6> kCorners{{
      {7, 0, 7, {3, 2, 1}},    // a alone: its left end slants in
      {4, 0, 7, {0, 1, 2}},    // f alone: its top end slants up to the corner
      {1, 11, 7, {0, 1, 2}},   // b alone
      {1, 11, 29, {2, 1, 0}},  // c alone, at the bottom
      {2, 11, 29, {1, 2, 3}},  // d alone at its right end
      {8, 0, 7, {3, 3, 3}},    // a meets f: the corner is solid
  }};
  for (const Corner& corner : kCorners) {
    const support::Image& glyph = CommittedBmp(DigitFileName(corner.digit));
    for (int row = 0; row < 3; ++row) {
      const int y = corner.top + row;
      EXPECT_EQ(InkCount(glyph, {corner.left, y, corner.left + 2, y}), corner.ink_per_row[row])
          << "digit " << corner.digit << " corner at column " << corner.left << ", row " << y;
    }
  }
}

}  // namespace
}  // namespace tavorin::asset_tests
