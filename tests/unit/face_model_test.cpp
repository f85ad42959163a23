/*
 * Checks the face model's geometry, what it gives out for drawing a cell, and how it reports
 * changes. A table of scales drives the geometry test, which sets the scale and then plays cell
 * bounds and hit testing against each other. The other tests set glyphs, tooltips and scales and
 * read the result back through View() or TakeChanged(). TakeChanged() empties what it reports, so
 * the order of setters and takes matters there.
 */
#include <gtest/gtest.h>

#include <string>

#include "clock_window/face_model.h"
#include "pictures/scaled_face.h"

namespace tavorin {
namespace {

// Every cell's rectangle at a scale: abutting left to right, the face's whole height.
struct ScaleCase {
  int percent;
  int faceWidth;
  int faceHeight;
  PixelRect moveCell;  // one cell checked by hand at each scale
};

class FaceModelAtScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(FaceModelAtScale, CellsTileTheFaceAndEachEdgeHitsItsOwnCell) {
  const ScaleCase c = GetParam();
  FaceModel face;
  face.SetScale(pictures::Scale(c.percent));
  const PixelRect move = face.CellBounds(kMoveCell);
  EXPECT_EQ(move.left, c.moveCell.left);
  EXPECT_EQ(move.right, c.moveCell.right);
  EXPECT_EQ(move.bottom, c.faceHeight);

  // Carries the right edge of the last cell into the next check. Starting at 0 and ending at the
  // face's width, it proves that there is no gap or overlap, provided kFaceCells lists the cells
  // from left to right.
  int x = 0;
  for (const FaceCell& layout : kFaceCells) {
    const PixelRect cell = face.CellBounds(layout.index);
    SCOPED_TRACE(layout.index);
    EXPECT_EQ(cell.left, x);
    EXPECT_GT(cell.right, cell.left);
    EXPECT_EQ(cell.top, 0);
    EXPECT_EQ(cell.bottom, c.faceHeight);
    // Both corners of each edge are the cell's own; one past them is not.
    EXPECT_EQ(face.CellAt({cell.left, 0}), layout.index);
    EXPECT_EQ(face.CellAt({cell.right - 1, c.faceHeight - 1}), layout.index);
    // The right edge is exclusive: that pixel belongs to the next cell, or to none after the last,
    // so the check only says whose it is not.
    EXPECT_NE(face.CellAt({cell.right, 0}), layout.index);
    EXPECT_EQ(face.CellAt({cell.left, c.faceHeight}), -1);
    EXPECT_EQ(face.CellAt({cell.left, -1}), -1);
    x = cell.right;
  }
  EXPECT_EQ(x, c.faceWidth);
  EXPECT_EQ(face.CellAt({-1, 0}), -1);
  EXPECT_EQ(face.CellAt({c.faceWidth, 0}), -1);
}

// Sizes are the 100 percent ones scaled and rounded, halves upward: at 150, the height 39 gives
// 58.5 and so 59, and the Move cell's right edge 145 gives 217.5 and so 218.
INSTANTIATE_TEST_SUITE_P(Scales, FaceModelAtScale,
                         ::testing::Values(ScaleCase{100, 311, 39, {128, 0, 145, 39}},
                                           ScaleCase{125, 389, 49, {160, 0, 181, 49}},
                                           ScaleCase{150, 467, 59, {192, 0, 218, 59}},
                                           ScaleCase{200, 622, 78, {256, 0, 290, 78}}),
                         [](const auto& info) { return std::to_string(info.param.percent); });

TEST(FaceModel, ACellShowsItsGlyphOrPictureFromTheLeftAndSaysItsTooltip) {
  FaceModel face;
  face.SetScale(pictures::Scale(125));
  face.SetGlyph(0, 7);
  const FaceCellView digit = face.View(0);
  EXPECT_EQ(digit.glyph, 7);
  EXPECT_EQ(digit.design, DesignPicture::NoPicture);
  EXPECT_EQ(digit.tooltip, "Hour");
  EXPECT_EQ(face.View(1).glyph, -1);  // not drawn yet

  // The two slashes share one picture, as wide as the wider: each shows its left part.
  for (const int cell : {kSwapCell, kHelpCell}) {
    const FaceCellView slash = face.View(cell);
    EXPECT_EQ(slash.design, DesignPicture::Slash);
    EXPECT_EQ(slash.glyph, -1);
    EXPECT_EQ(slash.pictureArea.left, 0);
    EXPECT_EQ(slash.pictureArea.top, 0);
    // The picture area is counted from the picture's own corner, so it is compared with the cell's
    // width, not with its right edge on the face.
    EXPECT_EQ(slash.pictureArea.right, slash.bounds.right - slash.bounds.left);
    EXPECT_EQ(slash.pictureArea.bottom, slash.bounds.bottom);
    EXPECT_LE(slash.pictureArea.right,
              pictures::PictureWidth(DesignPicture::Slash, pictures::Scale(125)));
  }
  EXPECT_EQ(face.View(kHideCell).tooltip, "Hide For 10 Seconds");
  face.SetTooltip(kTopMostCell, "Make Always On Top");
  EXPECT_EQ(face.View(kTopMostCell).tooltip, "Make Always On Top");
}

TEST(FaceModel, OnlyWhatChangedIsHandedOnAndAScaleRedrawsEveryCell) {
  FaceModel face;
  // A new model counts all its cells as changed; taking them clears the list, so the second take
  // is empty.
  EXPECT_EQ(face.TakeChanged().size(), static_cast<std::size_t>(kCellCount));  // the first draw
  EXPECT_TRUE(face.TakeChanged().empty());

  face.SetGlyph(5, 7);
  face.SetGlyph(5, 7);
  face.SetTooltip(kHideCell, "Hide For 10 Seconds");  // as it was: no change
  face.SetTooltip(6, "Month");
  const auto changed = face.TakeChanged();
  // Four calls leave two entries: cell 5 once despite two identical calls, cell 6, and nothing for
  // the hide cell.
  ASSERT_EQ(changed.size(), 2u);
  EXPECT_EQ(changed[0].cell, 5);
  EXPECT_EQ(changed[1].cell, 6);

  face.SetScale(pictures::Scale(100));  // the scale it has
  EXPECT_TRUE(face.TakeChanged().empty());
  face.SetScale(pictures::Scale(200));
  const auto rescaled = face.TakeChanged();
  ASSERT_EQ(rescaled.size(), static_cast<std::size_t>(kCellCount));
  // Indexing by cell relies on a full redraw listing the cells in index order. The last edge is
  // 311 doubled.
  EXPECT_EQ(rescaled[kExitCell].bounds.right, 622);
}

}  // namespace
}  // namespace tavorin
