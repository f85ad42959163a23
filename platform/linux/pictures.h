// The clock's pictures as Qt images: the ten digit glyphs, the five fixed face
// pictures and the icon, and the help picture on request.
#pragma once

#include <QIcon>
#include <QImage>

#include <array>

#include "core/face_layout.h"
#include "pictures/display_scale.h"
#include "platform/platform.h"

namespace tavorin::qt_linux {

class Pictures {
 public:
  explicit Pictures(pictures::Scale scale);

  [[nodiscard]] pictures::Scale Scale() const { return scale_; }
  [[nodiscard]] const QImage& Glyph(int digit) const { return glyphs_.at(digit); }
  // A null image for DesignPicture::NoPicture.
  [[nodiscard]] const QImage& Design(DesignPicture picture) const {
    return designs_.at(static_cast<std::size_t>(picture));
  }
  // What face cell `view` shows: its glyph, else its design picture (null for none).
  [[nodiscard]] const QImage& Of(const FaceCellView& view) const {
    return view.glyph >= 0 ? Glyph(view.glyph) : Design(view.design);
  }
  // Drawn on each call, for the help window as it is first opened: most starts never
  // show it.
  [[nodiscard]] QImage DrawHelpPicture() const;
  [[nodiscard]] const QIcon& Icon() const { return icon_; }

 private:
  pictures::Scale scale_;
  std::array<QImage, kGlyphCount> glyphs_;
  std::array<QImage, 6> designs_;  // by DesignPicture
  QIcon icon_;
};

}  // namespace tavorin::qt_linux
