// The face pictures and the clock icons, drawn for one display scale when the program
// starts or its window moves to a display of another scale; the help picture on first use.
#pragma once

#include <array>

#include "core/face_layout.h"
#include "pictures/display_scale.h"
#include "platform/win32/raii.h"

namespace tavorin::win32 {

class Pictures {
 public:
  explicit Pictures(pictures::Scale scale);

  [[nodiscard]] pictures::Scale Scale() const { return scale_; }
  [[nodiscard]] HBITMAP Glyph(int digit) const { return glyphs_.at(digit).Get(); }
  // The design picture of a hot-spot cell; null for digit cells.
  [[nodiscard]] HBITMAP Design(DesignPicture picture) const;
  // Drawn at its first use, as the help window first opens: most starts never show it.
  [[nodiscard]] HBITMAP Help() const;
  [[nodiscard]] HICON Icon() const { return icon_.Get(); }
  [[nodiscard]] HICON SmallIcon() const { return smallIcon_.Get(); }

 private:
  pictures::Scale scale_;
  std::array<BitmapHandle, kGlyphCount> glyphs_;
  BitmapHandle blank_, colon_, slash_, leftCap_, rightCap_;
  mutable BitmapHandle help_;
  IconHandle icon_, smallIcon_;
};

}  // namespace tavorin::win32
