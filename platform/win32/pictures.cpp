/*
 * Turns pictures computed in memory into GDI bitmaps and icons for one display scale. The
 * constructor draws the face pieces and both icons at once, while Help draws its picture when
 * first asked and keeps it. The object owns the handles it gives out, so they must not be used
 * after it is gone.
 */
#include "platform/win32/pictures.h"

#include <cstdint>
#include <vector>

#include "pictures/clock_icon.h"
#include "pictures/face_composer.h"
#include "pictures/help_picture.h"
#include "platform/win32/desktop_words.h"
#include "platform/win32/fatal.h"

namespace tavorin::win32 {

namespace {

// A top-down 32-bit DIB section holding `picture` exactly: colour keys need exact pixels.
BitmapHandle ToBitmap(const pictures::RgbImage& picture) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = picture.width();
  // A negative height puts row 0 at the top, and 32-bit rows have no padding, so the loop below
  // can walk the pixels with a single pointer.
  info.bmiHeader.biHeight = -picture.height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    Fail(L"the clock's pictures could not be drawn");
  }
  auto* pixel = static_cast<std::uint32_t*>(bits);
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      // The pixel is 0x00RRGGBB, with red and blue the other way round from a COLORREF: 255, 128,
      // 0 becomes 0x00FF8000.
      const pictures::Rgb colour = picture.At(x, y);
      *pixel++ = (static_cast<std::uint32_t>(colour.r) << 16) |
                 (static_cast<std::uint32_t>(colour.g) << 8) | colour.b;
    }
  }
  GdiFlush();
  return BitmapHandle(bitmap);
}

// The AND mask of an icon: one bit per pixel, rows padded to 16 bits, set where the
// desktop shows through.
BitmapHandle ToMask(const pictures::BitMask& transparent) {
  // Bytes per row, rounded up to whole 16-bit words as CreateBitmap expects: 16 pixels take 2
  // bytes, 17 take 4.
  const int stride = ((transparent.width() + 15) / 16) * 2;
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(stride) * transparent.height(), 0);
  for (int y = 0; y < transparent.height(); ++y) {
    for (int x = 0; x < transparent.width(); ++x) {
      if (transparent.At(x, y)) {
        // The leftmost pixel is a byte's highest bit: x = 10 falls in byte 1 as 0x80 >> 2 = 0x20.
        bits[(static_cast<std::size_t>(y) * stride) + (x / 8)] |=
            static_cast<std::uint8_t>(0x80U >> (x % 8));
      }
    }
  }
  // CreateBitmap copies the bits, so the vector may go on return.
  return BitmapHandle(CreateBitmap(transparent.width(), transparent.height(), 1, 1, bits.data()));
}

// CreateIconIndirect copies both bitmaps, so the two made here are released on return and only the
// icon is left to own.
IconHandle ToIcon(const pictures::IconPicture& picture) {
  const BitmapHandle colour = ToBitmap(picture.colour);
  const BitmapHandle mask = ToMask(picture.transparent);
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = colour.Get();
  info.hbmMask = mask.Get();
  HICON icon = CreateIconIndirect(&info);
  if (icon == nullptr) {
    Fail(L"the clock icon could not be drawn");
  }
  return IconHandle(icon);
}

}  // namespace

Pictures::Pictures(pictures::Scale scale) : scale_(scale) {
  const pictures::FacePictureSet face = pictures::MakeFacePictureSet(scale);
  for (int digit = 0; digit < kGlyphCount; ++digit) {
    glyphs_.at(digit) = ToBitmap(face.digits.at(static_cast<std::size_t>(digit)));
  }
  blank_ = ToBitmap(face.blank);
  colon_ = ToBitmap(face.colon);
  slash_ = ToBitmap(face.slash);
  leftCap_ = ToBitmap(face.left_cap);
  rightCap_ = ToBitmap(face.right_cap);
  icon_ = ToIcon(pictures::MakeClockIcon(scale));
  // The small icon is the same drawing at half the size.
  smallIcon_ = ToIcon(pictures::MakeClockIcon(pictures::Scale(scale.percent() / 2)));
}

HBITMAP Pictures::Help() const {
  // The face set is made again because the constructor kept only its GDI bitmaps, not the images
  // MakeHelpPicture works from. Later calls return the same handle.
  if (!help_) {
    help_ = ToBitmap(pictures::MakeHelpPicture(pictures::MakeFacePictureSet(scale_),
                                               kDesktopWords.logonCaption));
  }
  return help_.Get();
}

HBITMAP Pictures::Design(DesignPicture picture) const {
  // Without a default label the compiler can warn when a new enumerator has no case here.
  switch (picture) {
    case DesignPicture::LeftCap:
      return leftCap_.Get();
    case DesignPicture::Colon:
      return colon_.Get();
    case DesignPicture::Blank:
      return blank_.Get();
    case DesignPicture::Slash:
      return slash_.Get();
    case DesignPicture::RightCap:
      return rightCap_.Get();
    case DesignPicture::NoPicture:
      break;
  }
  return nullptr;
}

}  // namespace tavorin::win32
