/*
 * Keeps what the cells show, with one bit per cell for those still to be drawn. Setters mark a
 * cell only on a real change, and TakeChanged turns the marks into views. Bounds are worked out
 * from the current scale on demand, so drawing and hit test agree.
 */
#include "clock_window/face_model.h"

#include "pictures/scaled_face.h"

namespace tavorin {

FaceModel::FaceModel() {
  glyphs_.fill(-1);
  for (const FaceCell& cell : kFaceCells) {
    tooltips_.at(cell.index) = std::string(cell.tooltip);
  }
  changed_.set();
}

void FaceModel::SetScale(pictures::Scale scale) {
  if (scale != scale_) {
    scale_ = scale;
    changed_.set();
  }
}

void FaceModel::SetGlyph(int cell, int digit) {
  // From 14:05:09 to 14:05:10 only cells 4 and 5 differ, so a tick redraws just those.
  if (glyphs_.at(cell) != digit) {
    glyphs_.at(cell) = digit;
    changed_.set(cell);
  }
}

void FaceModel::SetTooltip(int cell, std::string_view text) {
  if (tooltips_.at(cell) != text) {
    tooltips_.at(cell) = std::string(text);
    changed_.set(cell);
  }
}

PixelRect FaceModel::CellBounds(int cell) const {
  const pictures::CellSpan span = pictures::ScaledCellByIndex(cell, scale_);
  return PixelRect{span.left, 0, span.left + span.width, pictures::ScaledFaceHeight(scale_)};
}

int FaceModel::CellAt(PixelPoint inWindow) const {
  for (int cell = 0; cell < kCellCount; ++cell) {
    const PixelRect bounds = CellBounds(cell);
    // Right and bottom edges are outside: a cell spanning 0 to 10 takes x from 0 to 9.
    if (inWindow.x >= bounds.left && inWindow.x < bounds.right && inWindow.y >= bounds.top &&
        inWindow.y < bounds.bottom) {
      return cell;
    }
  }
  return -1;
}

FaceCellView FaceModel::View(int cell) const {
  FaceCellView view;
  view.cell = cell;
  view.bounds = CellBounds(cell);
  // The range test comes first because glyphs_ ends at the digit cells and at() throws beyond
  // them.
  view.glyph = cell < kDigitCellCount ? glyphs_.at(cell) : -1;
  view.design = CellByIndex(cell).picture;
  // Every picture is as wide as the widest cell that shows it (PictureWidth): a
  // narrower cell shows its left part, which holds only background and shadow.
  view.pictureArea =
      PixelRect{0, 0, view.bounds.right - view.bounds.left, view.bounds.bottom - view.bounds.top};
  view.tooltip = tooltips_.at(cell);
  return view;
}

std::vector<FaceCellView> FaceModel::TakeChanged() {
  std::vector<FaceCellView> changed;
  for (int cell = 0; cell < kCellCount; ++cell) {
    if (changed_.test(cell)) {
      changed.push_back(View(cell));
    }
  }
  // The marks are gone from here on, so the caller must draw what it receives.
  changed_.reset();
  return changed;
}

}  // namespace tavorin
