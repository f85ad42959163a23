/*
 * Draws a clock face by copying bitmaps, loaded once from the program's resources, into the cells
 * of the shared face layout. The constructor loads the pictures and makes a memory DC, Loaded
 * tells the caller whether all of that succeeded, and DrawAll reads the time once and asks
 * PictureFor for each cell's bitmap. The destructor frees what the constructor made.
 */
#include "naive_face.h"

#include "core/face_layout.h"
#include "naive_face_ids.h"

namespace {

HBITMAP Load(HINSTANCE instance, int id) {
  return static_cast<HBITMAP>(
      LoadImageW(instance, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// The digit that face cell `index` (0-13) shows at `now`, day before month.
int DigitOf(int index, const SYSTEMTIME& now) {
  // The order follows the cell pairs: cells 0-1 show the hour, 2-3 the minute, 4-5 the second, 6-7
  // the day and 8-9 the month.
  const int values[] = {now.wHour, now.wMinute, now.wSecond, now.wDay, now.wMonth};
  if (index < 10) {
    const int value = values[index / 2];
    return index % 2 == 0 ? value / 10 % 10 : value % 10;
  }
  // Cells 10-13 show the year from the thousands down: for 2026, cell 12 gives 2026 / 10 % 10 = 2.
  constexpr int kPlace[] = {1000, 100, 10, 1};
  return now.wYear / kPlace[index - 10] % 10;
}

}  // namespace

NaiveFace::NaiveFace(HINSTANCE instance)
    : blank_(Load(instance, NAIVE_BLANK)),
      colon_(Load(instance, NAIVE_COLON)),
      slash_(Load(instance, NAIVE_SLASH)),
      leftCap_(Load(instance, NAIVE_LEFT_CAP)),
      rightCap_(Load(instance, NAIVE_RIGHT_CAP)),
      pictureDc_(CreateCompatibleDC(nullptr)) {
  for (int digit = 0; digit < 10; ++digit) {
    // The digit resources are numbered without gaps, so digit 7 is resource 207.
    digits_[digit] = Load(instance, NAIVE_DIGIT_0 + digit);
  }
}

NaiveFace::~NaiveFace() {
  DeleteDC(pictureDc_);
  for (HBITMAP picture : {blank_, colon_, slash_, leftCap_, rightCap_}) {
    DeleteObject(picture);
  }
  for (HBITMAP picture : digits_) {
    DeleteObject(picture);
  }
}

bool NaiveFace::Loaded() const {
  for (HBITMAP picture : digits_) {
    if (picture == nullptr) return false;
  }
  return blank_ != nullptr && colon_ != nullptr && slash_ != nullptr && leftCap_ != nullptr &&
         rightCap_ != nullptr && pictureDc_ != nullptr;
}

HBITMAP NaiveFace::PictureFor(int cellIndex, const SYSTEMTIME& now) const {
  using tavorin::DesignPicture;
  switch (tavorin::CellByIndex(cellIndex).picture) {
    case DesignPicture::LeftCap:
      return leftCap_;
    case DesignPicture::Colon:
      return colon_;
    case DesignPicture::Blank:
      return blank_;
    case DesignPicture::Slash:
      return slash_;
    case DesignPicture::RightCap:
      return rightCap_;
    case DesignPicture::NoPicture:
      break;
  }
  // Cells without a fixed picture show a digit, so their index has to lie in 0-13 for DigitOf.
  return digits_[DigitOf(cellIndex, now)];
}

void NaiveFace::DrawAll(HDC dc) const {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  for (const tavorin::FaceCell& cell : tavorin::kFaceCells) {
    // The DC's former bitmap goes back after each copy, so no picture is still selected when the
    // destructor deletes it.
    const HGDIOBJ old = SelectObject(pictureDc_, PictureFor(cell.index, now));
    BitBlt(dc, cell.left, 0, cell.width, tavorin::kFaceHeight, pictureDc_, 0, 0, SRCCOPY);
    SelectObject(pictureDc_, old);
  }
}
