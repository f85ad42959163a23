// The help picture: the face at 12:00:00 01/01/2000, seven arrows, seven captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "committed_assets.h"
#include "core/face_layout.h"

namespace tavorin::asset_tests {
namespace {

// Picture size in pixels, and the column and row where the face's top left pixel sits. With a face
// 39 rows high it covers rows 76 to 114.
constexpr int kWidth = 352;
constexpr int kHeight = 193;
constexpr int kFaceLeft = 21;
constexpr int kFaceTop = 76;
constexpr std::string_view kShownDigits = "12000001012000";  // 12:00:00 01/01/2000

// Both end pixels count: 71 - 34 + 1 = 38 above the face and 156 - 119 + 1 = 38 below it.
constexpr int kArrowLength = 38;
constexpr int kArrowHeadWidth = 5;
constexpr int kArrowHeadRows = 4;  // the head may take this many rows at the tip

// A vertical arrow in column x. Both tip and tail are rows that belong to the arrow, and tip is
// the end nearer the face, so it is the larger row above the face and the smaller one below.
struct Arrow {
  int x;
  int tip;
  int tail;
};
constexpr std::array<Arrow, 7> kArrows{{{34, 71, 34},
                                        {111, 71, 34},
                                        {204, 71, 34},
                                        {322, 71, 34},
                                        {69, 119, 156},
                                        {156, 119, 156},
                                        {247, 119, 156}}};

struct CaptionLine {
  int arrow_x;
  int cap_top;  // first row of the capitals
  std::string_view text;
};
constexpr std::array<CaptionLine, 12> kCaptionLines{{
    {34, 8, "Hide For"},
    {34, 22, "10 Seconds"},
    {111, 8, "Always On"},
    {111, 22, "Top Or Not"},
    {204, 8, "Swap"},
    {204, 22, "Day and Month"},
    {322, 22, "Exit"},
    {69, 160, "Run When Windows"},
    {69, 174, "Starts Or Not"},
    {156, 160, "Move"},
    {247, 160, "Show"},
    {247, 174, "Help"},
}};
// Has to hold each distinct cap_top of kCaptionLines. Text on a level left out here would be
// reported as stray black.
constexpr std::array<int, 4> kLineTops{8, 22, 160, 174};
constexpr int kLineRows = 10;   // 8 rows of capitals and 2 of descenders
constexpr int kCaptionGap = 8;  // captions on one level are further apart than words
constexpr int kWordGap = 3;     // words are further apart than letters

const support::Image& Help() { return CommittedBmp("help.bmp"); }

bool IsBlack(int x, int y) { return Help().At(x, y) == support::kBlack; }

// Fixed pictures only. The caller has to pick a digit's bitmap itself, because NoPicture says
// nothing about which digit is shown, so that case falls through to the throw.
const support::Image& CellPicture(tavorin::DesignPicture picture) {
  switch (picture) {
    case tavorin::DesignPicture::LeftCap:
      return CommittedBmp("left_cap.bmp");
    case tavorin::DesignPicture::Colon:
      return CommittedBmp("colon.bmp");
    case tavorin::DesignPicture::Blank:
      return CommittedBmp("blank.bmp");
    case tavorin::DesignPicture::Slash:
      return CommittedBmp("slash.bmp");
    case tavorin::DesignPicture::RightCap:
      return CommittedBmp("right_cap.bmp");
    case tavorin::DesignPicture::NoPicture:
      break;
  }
  throw std::logic_error("digit cells have no fixed picture");
}

TEST(HelpPicture, HasItsSize) {
  EXPECT_EQ(Help().width, kWidth);
  EXPECT_EQ(Help().height, kHeight);
}

TEST(HelpPicture, ShowsTheFaceComposedCellByCell) {
  // Moves on only at digit cells, so the digits of kShownDigits are matched to those cells in the
  // order of kFaceCells.
  std::size_t next_digit = 0;
  for (const tavorin::FaceCell& cell : tavorin::kFaceCells) {
    const support::Image& picture =
        cell.picture == tavorin::DesignPicture::NoPicture
            ? CommittedBmp(DigitFileName(kShownDigits[next_digit++] - '0'))
            : CellPicture(cell.picture);
    // The loops below index the picture by the cell's width, so a mismatch has to end the test
    // before any pixel is read.
    ASSERT_EQ(picture.width, cell.width) << "cell " << cell.index;
    for (int y = 0; y < tavorin::kFaceHeight; ++y) {
      for (int x = 0; x < cell.width; ++x) {
        ASSERT_EQ(Help().At(kFaceLeft + cell.left + x, kFaceTop + y), picture.At(x, y))
            << "cell " << cell.index << " at (" << x << ", " << y << ")";
      }
    }
  }
  // Fails when the layout has fewer digit cells than there are digits to show.
  EXPECT_EQ(next_digit, kShownDigits.size());
}

TEST(HelpPicture, ArrowsRunStraightWithTheirHeadAtTheFace) {
  for (const Arrow& arrow : kArrows) {
    SCOPED_TRACE("arrow at x " + std::to_string(arrow.x));
    // Walking from tip to tail goes down the picture (1) below the face and up (-1) above it, so
    // one loop serves both kinds of arrow.
    const int towards_tail = arrow.tail > arrow.tip ? 1 : -1;
    ASSERT_EQ(std::abs(arrow.tail - arrow.tip) + 1, kArrowLength);
    EXPECT_FALSE(IsBlack(arrow.x, arrow.tip - towards_tail)) << "beyond the tip";
    EXPECT_FALSE(IsBlack(arrow.x, arrow.tail + towards_tail)) << "beyond the tail";
    int widest_head_row = 0;
    for (int step = 0; step < kArrowLength; ++step) {
      const int y = arrow.tip + towards_tail * step;
      ASSERT_TRUE(IsBlack(arrow.x, y)) << "gap in the line at y " << y;
      // Grows while the pixels on both sides are black, so a row 5 wide gives half 2 and the width
      // 2 * 2 + 1.
      int half = 0;
      while (IsBlack(arrow.x - half - 1, y) && IsBlack(arrow.x + half + 1, y)) ++half;
      // The loop stopped because at least one side is white. If the other is still black, the row
      // reaches further on that side.
      EXPECT_FALSE(IsBlack(arrow.x - half - 1, y) || IsBlack(arrow.x + half + 1, y))
          << "lopsided at y " << y;
      if (step == 0) {
        EXPECT_EQ(half, 0) << "the tip is a point";
      } else if (step < kArrowHeadRows) {
        // Steps 1 to 3 may have any symmetric width; only the widest of them is compared with
        // kArrowHeadWidth.
        widest_head_row = std::max(widest_head_row, 2 * half + 1);
      } else {
        EXPECT_EQ(half, 0) << "the shaft is 1 px wide at y " << y;
      }
    }
    EXPECT_EQ(widest_head_row, kArrowHeadWidth);
  }
}

// Splits the black columns of `rows` into groups separated by at least `gap` white columns.
struct ColumnGroup {
  // Both columns are black and belong to the group.
  int first;
  int last;
};
std::vector<ColumnGroup> BlackColumnGroups(int top, int rows, int left, int right, int gap) {
  std::vector<ColumnGroup> groups;
  // Starting at a full gap makes the first black column open a group, so groups.back() is never
  // called on an empty vector.
  int white_run = gap;
  for (int x = left; x <= right; ++x) {
    bool black = false;
    for (int y = top; y < top + rows; ++y) black = black || IsBlack(x, y);
    if (!black) {
      ++white_run;
      continue;
    }
    // With gap 3, black columns 11 and 15 have three white ones between them and form two groups;
    // 11 and 14 have only two and stay in one.
    if (white_run >= gap) {
      groups.push_back({x, x});
    }
    groups.back().last = x;
    white_run = 0;
  }
  return groups;
}

int WordCount(std::string_view text) {
  std::istringstream words{std::string(text)};
  int count = 0;
  for (std::string word; words >> word;) ++count;
  return count;
}

TEST(HelpPicture, EachCaptionLineIsCentredOnItsArrow) {
  for (const CaptionLine& line : kCaptionLines) {
    SCOPED_TRACE(std::string(line.text));
    // The wide gap keeps the words of a caption together while parting it from its neighbours. The
    // group that spans the arrow's column is then this line's caption.
    const std::vector<ColumnGroup> captions =
        BlackColumnGroups(line.cap_top, kLineRows, 0, kWidth - 1, kCaptionGap);
    const auto caption = std::find_if(captions.begin(), captions.end(), [&](const ColumnGroup& g) {
      return g.first <= line.arrow_x && g.last >= line.arrow_x;
    });
    // Must stop the test here, since the iterator is dereferenced from the next line on.
    ASSERT_NE(caption, captions.end()) << "no text over x " << line.arrow_x;
    EXPECT_NEAR((caption->first + caption->last) / 2.0, line.arrow_x, 4.0);
    // Splitting the same columns again with the smaller gap yields one group per word, so "Run
    // When Windows" has to give 3.
    EXPECT_EQ(
        BlackColumnGroups(line.cap_top, kLineRows, caption->first, caption->last, kWordGap).size(),
        static_cast<std::size_t>(WordCount(line.text)));

    // Starts below the last row, so a caption without ink cannot pass the comparison with cap_top.
    int top = kHeight;
    int baseline_ink = 0;
    for (int x = caption->first; x <= caption->last; ++x) {
      // Begins two rows early so that ink above the capitals lowers top and fails the test.
      for (int y = line.cap_top - 2; y < line.cap_top + kLineRows + 2; ++y) {
        if (IsBlack(x, y)) top = std::min(top, y);
      }
      // Last of the 8 rows of capitals: row 15 for a cap_top of 8.
      baseline_ink += IsBlack(x, line.cap_top + 7) ? 1 : 0;
    }
    EXPECT_EQ(top, line.cap_top) << "capitals start on this row";
    EXPECT_GT(baseline_ink, 0) << "capitals are 8 px high";
  }
}

// Black outside the face belongs to an arrow or to a caption line, and each caption
// level holds exactly the captions listed for it.
TEST(HelpPicture, HoldsNothingButFaceArrowsAndCaptions) {
  const auto in_face = [](int x, int y) {
    return x >= kFaceLeft && x < kFaceLeft + tavorin::kFaceWidth && y >= kFaceTop &&
           y < kFaceTop + tavorin::kFaceHeight;
  };
  // Allows the head's width, 5 / 2 = 2 columns either side, along the whole arrow. That the shaft
  // is thinner is checked by the arrow test.
  const auto on_arrow = [](int x, int y) {
    return std::any_of(kArrows.begin(), kArrows.end(), [&](const Arrow& arrow) {
      return std::abs(x - arrow.x) <= kArrowHeadWidth / 2 && y >= std::min(arrow.tip, arrow.tail) &&
             y <= std::max(arrow.tip, arrow.tail);
    });
  };
  // Looks at the row only. Ink elsewhere on a caption level passes here and is left to the group
  // count at the end.
  const auto on_caption_line = [](int y) {
    return std::any_of(kLineTops.begin(), kLineTops.end(),
                       [&](int top) { return y >= top && y < top + kLineRows; });
  };
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // The face has greys, which the black or white check below would refuse; its pixels are
      // compared in the cell by cell test.
      if (in_face(x, y)) continue;
      const support::Rgb p = Help().At(x, y);
      ASSERT_TRUE(p == support::kWhite || p == support::kBlack) << "x " << x << " y " << y;
      if (p == support::kBlack) {
        ASSERT_TRUE(on_arrow(x, y) || on_caption_line(y))
            << "stray black at (" << x << ", " << y << ")";
      }
    }
  }
  // The table gives 3, 4, 3 and 2 captions for the four levels, so an extra or merged caption
  // changes a count.
  for (const int top : kLineTops) {
    const auto expected =
        std::count_if(kCaptionLines.begin(), kCaptionLines.end(),
                      [&](const CaptionLine& line) { return line.cap_top == top; });
    EXPECT_EQ(BlackColumnGroups(top, kLineRows, 0, kWidth - 1, kCaptionGap).size(),
              static_cast<std::size_t>(expected))
        << "captions on the line at y " << top;
  }
}

}  // namespace
}  // namespace tavorin::asset_tests
