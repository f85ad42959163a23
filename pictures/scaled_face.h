// The face's cell table at a display scale: where each cell starts and how wide it is.
// Cell boundaries are scaled, not widths, so the cells abut and sum to the scaled face;
// two cells of one design width may therefore differ by a pixel.
#pragma once

#include "core/face_layout.h"
#include "pictures/display_scale.h"

namespace tavorin::pictures {

struct CellSpan {
  int left = 0;  // pixels from the face's left edge
  int width = 0;
  friend bool operator==(const CellSpan&, const CellSpan&) = default;
};

constexpr CellSpan ScaledCell(const FaceCell& cell, Scale scale) {
  const int left = scale.Px(cell.left);
  return {left, scale.Px(cell.left + cell.width) - left};
}

constexpr CellSpan ScaledCellByIndex(int index, Scale scale) {
  return ScaledCell(CellByIndex(index), scale);
}

constexpr int ScaledFaceWidth(Scale scale) { return scale.Px(kFaceWidth); }
constexpr int ScaledFaceHeight(Scale scale) { return scale.Px(kFaceHeight); }
constexpr int ScaledClientWidth(Scale scale) { return scale.Px(kClockClientWidth); }
constexpr int ScaledClientHeight(Scale scale) { return scale.Px(kClockClientHeight); }

// The widest cell that shows `picture` (DesignPicture::NoPicture: the digit cells). A picture
// shared by several cells is drawn this wide; a narrower cell shows its left part,
// which holds only background and shadow.
constexpr int PictureWidth(DesignPicture picture, Scale scale) {
  int widest = 0;
  for (const FaceCell& cell : kFaceCells) {
    if (cell.picture == picture) {
      const int width = ScaledCell(cell, scale).width;
      widest = width > widest ? width : widest;
    }
  }
  return widest;
}

}  // namespace tavorin::pictures
