// The backdrop every middle face picture shares, so neighbouring cells join seamlessly.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "committed_assets.h"
#include "face_rules.h"

namespace tavorin::asset_tests {
namespace {

// Both ends are inclusive: rows 7-35 are the body, and kFixedRows covers 0-6 and 36-38, which
// together make up all 39 rows.
constexpr int kBodyFirstRow = 7;
constexpr int kBodyLastRow = 35;

// Rows outside the body: the top frame line, the highlight band, the bottom rows.
struct FixedRow {
  int row;
  int level;
};
constexpr std::array<FixedRow, 10> kFixedRows{{{0, 0x65},
                                               {1, 0x6E},
                                               {2, 0xAF},
                                               {3, 0xC1},
                                               {4, 0xD0},
                                               {5, 0xDD},
                                               {6, 0xE7},
                                               {36, 0xCF},
                                               {37, 0xCE},
                                               {38, 0xA4}}};

// The end caps are left out because their white corner pixels are brighter than the background and
// would break the darken-only rule.
std::vector<std::string> MiddlePictureNames() {
  std::vector<std::string> names;
  for (int digit = 0; digit <= 9; ++digit) {
    names.push_back(DigitFileName(digit));
  }
  names.insert(names.end(), {"blank.bmp", "colon.bmp", "slash.bmp"});
  return names;
}

// BackgroundLevel samples only column 0 of this picture, so the other face tests can rely on it
// only if each row has a single grey.
TEST(FaceBackground, BlankIsUniformAcrossEveryRow) {
  const support::Image& blank = CommittedBmp("blank.bmp");
  ASSERT_EQ(blank.width, 17);
  ASSERT_EQ(blank.height, kFaceRows);
  for (int y = 0; y < blank.height; ++y) {
    for (int x = 0; x < blank.width; ++x) {
      ASSERT_TRUE(blank.At(x, y).IsGrey()) << "x " << x << " y " << y;
      ASSERT_EQ(blank.Level(x, y), blank.Level(0, y)) << "x " << x << " y " << y;
    }
  }
}

TEST(FaceBackground, FrameAndHighlightRowsHaveTheirGreys) {
  for (const FixedRow& fixed : kFixedRows) {
    EXPECT_EQ(BackgroundLevel(fixed.row), fixed.level) << "row " << fixed.row;
  }
}

TEST(FaceBackground, BodyLightensSteadilyFromA3ToDC) {
  EXPECT_EQ(BackgroundLevel(kBodyFirstRow), 0xA3);
  EXPECT_EQ(BackgroundLevel(kBodyLastRow), 0xDC);
  // 57 levels over 28 rows, about 2.04 a row.
  const double slope = (0xDC - 0xA3) / double(kBodyLastRow - kBodyFirstRow);
  for (int row = kBodyFirstRow + 1; row <= kBodyLastRow; ++row) {
    const int step = BackgroundLevel(row) - BackgroundLevel(row - 1);
    // With both ends pinned, whole steps of 2 or 3 can only add up to 57 as twenty-seven 2s and
    // one 3.
    EXPECT_TRUE(step == 2 || step == 3) << "row " << row << " steps by " << step;
    // At row 21 the ideal is 163 + 14 * 2.04, about 191.5, so 191 and 192 both pass.
    EXPECT_NEAR(BackgroundLevel(row), 0xA3 + slope * (row - kBodyFirstRow), 1.0) << "row " << row;
  }
}

// Ink and shadow may only darken the body; the frame rows stay untouched, and nothing
// comes near the white colour key.
TEST(FaceBackground, MiddlePicturesOnlyDarkenTheBodyOfTheSharedBackground) {
  for (const std::string& name : MiddlePictureNames()) {
    // The assertions below report only coordinates, so the trace is what tells which picture
    // failed.
    SCOPED_TRACE(name);
    const support::Image& picture = CommittedBmp(name);
    ASSERT_EQ(picture.height, kFaceRows);
    for (int y = 0; y < picture.height; ++y) {
      // Frame rows must match exactly, which means neither ink nor a shadow may spill above row 7
      // or below row 35.
      const bool frame_row = y < kBodyFirstRow || y > kBodyLastRow;
      for (int x = 0; x < picture.width; ++x) {
        ASSERT_TRUE(picture.At(x, y).IsGrey()) << "x " << x << " y " << y;
        if (frame_row) {
          ASSERT_EQ(picture.Level(x, y), BackgroundLevel(y)) << "x " << x << " y " << y;
        } else {
          // Equality is allowed, since pixels that carry neither ink nor shadow show the plain
          // background.
          ASSERT_LE(picture.Level(x, y), BackgroundLevel(y)) << "x " << x << " y " << y;
        }
      }
    }
  }
}

}  // namespace
}  // namespace tavorin::asset_tests
