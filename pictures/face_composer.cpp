#include "face_composer.h"

#include <stdexcept>

#include "clock_window/face_layout.h"
#include "end_caps.h"
#include "face_palette.h"
#include "face_pictures.h"

namespace tavorin::assets {

namespace {

const RgbImage& PictureFor(const FacePictureSet& pictures, DesignPicture picture) {
  switch (picture) {
    case DesignPicture::LeftCap:
      return pictures.left_cap;
    case DesignPicture::Colon:
      return pictures.colon;
    case DesignPicture::Blank:
      return pictures.blank;
    case DesignPicture::Slash:
      return pictures.slash;
    case DesignPicture::RightCap:
      return pictures.right_cap;
    case DesignPicture::None:
      break;
  }
  throw std::invalid_argument("a digit cell has no fixed picture");
}

}  // namespace

FacePictureSet MakeFacePictureSet() {
  std::vector<RgbImage> digits;
  for (int digit = 0; digit < kGlyphCount; ++digit) {
    digits.push_back(MakeDigitPicture(digit));
  }
  return {std::move(digits),  MakeBlankPicture(),   MakeColonPicture(),
          MakeSlashPicture(), MakeLeftCapPicture(), MakeRightCapPicture()};
}

RgbImage ComposeFace(const FacePictureSet& pictures, std::string_view digits) {
  if (digits.size() != static_cast<std::size_t>(kDigitCellCount)) {
    throw std::invalid_argument("the face needs one character per digit cell");
  }
  RgbImage face(kFaceWidth, kFaceHeight, kWhite);
  std::size_t next_digit = 0;
  for (const FaceCell& cell : kFaceCells) {
    if (cell.picture != DesignPicture::None) {
      face.Paste(PictureFor(pictures, cell.picture), cell.left, 0);
      continue;
    }
    const char digit = digits[next_digit++];
    if (digit < '0' || digit > '9') {
      throw std::invalid_argument("face digits must be 0-9");
    }
    face.Paste(pictures.digits[static_cast<std::size_t>(digit - '0')], cell.left, 0);
  }
  return face;
}

}  // namespace tavorin::assets
