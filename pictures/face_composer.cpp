/*
 * Draws the face's pictures for one scale, then assembles a face by walking the cell table and
 * pasting a picture into each cell's span. Cells with a fixed picture take it from the set; the
 * others use up the digit string in order. The set carries its own scale, so cell positions and
 * picture sizes agree.
 */
#include "pictures/face_composer.h"

#include <stdexcept>

#include "pictures/end_caps.h"
#include "pictures/face_pictures.h"
#include "pictures/scaled_face.h"

namespace tavorin::pictures {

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
    case DesignPicture::NoPicture:
      break;
  }
  // Reached for NoPicture, the mark of a digit cell, which ComposeFace handles itself before
  // calling here.
  throw std::invalid_argument("a digit cell has no fixed picture");
}

}  // namespace

FacePictureSet MakeFacePictureSet(Scale scale) {
  std::vector<RgbImage> digits;
  digits.reserve(kGlyphCount);
  for (int digit = 0; digit < kGlyphCount; ++digit) {
    digits.push_back(MakeDigitPicture(digit, scale));
  }
  // These must follow the field order of FacePictureSet: the single pictures share one type, so a
  // swapped pair would still compile.
  return {scale,
          std::move(digits),
          MakeBlankPicture(scale),
          MakeColonPicture(scale),
          MakeSlashPicture(scale),
          MakeLeftCapPicture(scale),
          MakeRightCapPicture(scale)};
}

RgbImage ComposeFace(const FacePictureSet& pictures, std::string_view digits) {
  if (digits.size() != static_cast<std::size_t>(kDigitCellCount)) {
    throw std::invalid_argument("the face needs one character per digit cell");
  }
  const Scale scale = pictures.scale;
  RgbImage face(ScaledFaceWidth(scale), ScaledFaceHeight(scale), kWhite);
  std::size_t next_digit = 0;
  for (const FaceCell& cell : kFaceCells) {
    const CellSpan span = ScaledCell(cell, scale);
    if (cell.picture != DesignPicture::NoPicture) {
      face.Paste(PictureFor(pictures, cell.picture), span.left, 0, span.width);
      continue;
    }
    // Advances only at digit cells, so the length check above bounds it while kDigitCellCount
    // equals the number of NoPicture cells.
    const char digit = digits[next_digit++];
    if (digit < '0' || digit > '9') {
      throw std::invalid_argument("face digits must be 0-9");
    }
    face.Paste(pictures.digits[static_cast<std::size_t>(digit - '0')], span.left, 0, span.width);
  }
  return face;
}

}  // namespace tavorin::pictures
