// The face pictures and the clock icon, loaded once from the program's resources.
#pragma once

#include <array>

#include "core/face_layout.h"
#include "platform/win32/raii.h"

namespace tavorin::win32 {

class Pictures {
 public:
  explicit Pictures(HINSTANCE instance);

  [[nodiscard]] HBITMAP Glyph(int digit) const { return glyphs_.at(digit).Get(); }
  // The design picture of a hot-spot cell; null for digit cells.
  [[nodiscard]] HBITMAP Design(DesignPicture picture) const;
  [[nodiscard]] HICON Icon() const { return icon_.Get(); }
  [[nodiscard]] HICON SmallIcon() const { return smallIcon_.Get(); }

 private:
  std::array<BitmapHandle, kGlyphCount> glyphs_;
  BitmapHandle blank_, colon_, slash_, leftCap_, rightCap_;
  IconHandle icon_, smallIcon_;
};

// A bitmap resource as a DIB section, so its pixels stay exact.
BitmapHandle LoadBitmapResource(HINSTANCE instance, int id);

}  // namespace tavorin::win32
