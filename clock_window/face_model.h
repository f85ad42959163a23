// The face as the user sees it, once for every platform: what each of the 21 cells
// shows, its tooltip, where it lies in the window at the window's display scale, and
// the one hit test. Platforms draw what this says (FaceCellView) and ask it which cell
// lies under a point; none keeps a rule of the face of its own.
#pragma once

#include <array>
#include <bitset>
#include <string>
#include <string_view>
#include <vector>

#include "core/face_layout.h"
#include "pictures/display_scale.h"
#include "platform/platform.h"

namespace tavorin {

class FaceModel {
 public:
  // At 100 %, every digit cell blank, the design's tooltips; every cell still to be drawn.
  FaceModel();

  // The window's display scale (a supported percent): every cell moves and is redrawn.
  void SetScale(pictures::Scale scale);
  [[nodiscard]] pictures::Scale Scale() const { return scale_; }
  // Digit cell `cell` (0-13) shows glyph `digit` (0-9).
  void SetGlyph(int cell, int digit);
  [[nodiscard]] int Glyph(int cell) const { return glyphs_.at(cell); }
  void SetTooltip(int cell, std::string_view text);
  [[nodiscard]] const std::string& Tooltip(int cell) const { return tooltips_.at(cell); }

  // Face cell `cell` within the window, physical pixels.
  [[nodiscard]] PixelRect CellBounds(int cell) const;
  // The cell under a point of the window, or -1 off the face.
  [[nodiscard]] int CellAt(PixelPoint inWindow) const;
  [[nodiscard]] FaceCellView View(int cell) const;
  // The cells changed since the last call, left to right by cell index; none after it.
  [[nodiscard]] std::vector<FaceCellView> TakeChanged();

 private:
  pictures::Scale scale_ = pictures::kDesignScale;
  std::array<int, kDigitCellCount> glyphs_{};  // -1: nothing yet
  std::array<std::string, kCellCount> tooltips_{};
  std::bitset<kCellCount> changed_;
};

}  // namespace tavorin
