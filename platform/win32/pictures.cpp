#include "platform/win32/pictures.h"

#include "platform/win32/fatal.h"
#include "platform/win32/resource_ids.h"

namespace tavorin::win32 {

BitmapHandle LoadBitmapResource(HINSTANCE instance, int id) {
  auto* bitmap = static_cast<HBITMAP>(
      LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  if (bitmap == nullptr) {
    Fail(L"a picture of the clock face is missing from the program");
  }
  return BitmapHandle(bitmap);
}

namespace {

IconHandle LoadIconResource(HINSTANCE instance, int size) {
  auto* icon = static_cast<HICON>(
      LoadImageW(instance, MAKEINTRESOURCEW(IDI_CLOCK), IMAGE_ICON, size, size, 0));
  if (icon == nullptr) {
    Fail(L"the clock icon is missing from the program");
  }
  return IconHandle(icon);
}

}  // namespace

Pictures::Pictures(HINSTANCE instance)
    : blank_(LoadBitmapResource(instance, IDB_BLANK)),
      colon_(LoadBitmapResource(instance, IDB_COLON)),
      slash_(LoadBitmapResource(instance, IDB_SLASH)),
      leftCap_(LoadBitmapResource(instance, IDB_LEFT_CAP)),
      rightCap_(LoadBitmapResource(instance, IDB_RIGHT_CAP)),
      icon_(LoadIconResource(instance, GetSystemMetrics(SM_CXICON))),
      smallIcon_(LoadIconResource(instance, GetSystemMetrics(SM_CXSMICON))) {
  for (int digit = 0; digit < kGlyphCount; ++digit) {
    glyphs_[digit] = LoadBitmapResource(instance, IDB_DIGIT_0 + digit);
  }
}

HBITMAP Pictures::Design(DesignPicture picture) const {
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
    case DesignPicture::None:
      break;
  }
  return nullptr;
}

}  // namespace tavorin::win32
