// Whether the screen shows the clock face drawn natively at a scale: every cell, pixel
// for pixel, what the pictures library draws for that scale (its design picture, or for
// a digit cell one of the ten glyphs); the face's pure white is see-through and shows
// the black desktop behind.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/face_layout.h"
#include "pictures/face_composer.h"
#include "pictures/scaled_face.h"
#include "support/geometry.h"
#include "support/image.h"

namespace tavorin::e2e {

class ScaledFaceCheck {
 public:
  explicit ScaledFaceCheck(pictures::Scale scale)
      : scale_(scale),
        set_(std::make_unique<pictures::FacePictureSet>(pictures::MakeFacePictureSet(scale))) {}

  // The first cell of the face at `face` that does not show its picture ("cell 7"); empty
  // when every cell does.
  [[nodiscard]] std::string Mismatch(const support::Image& screen,
                                     support::ScreenPoint face) const {
    for (const FaceCell& cell : kFaceCells) {
      const pictures::CellSpan span = pictures::ScaledCell(cell, scale_);
      bool shown = false;
      for (const pictures::RgbImage* candidate : Candidates(cell.picture)) {
        shown = shown || CellShows(screen, face, span, *candidate);
      }
      if (!shown) {
        return "cell " + std::to_string(cell.index);
      }
    }
    return {};
  }

  // Where a user clicks cell `index` of the face at `face` as drawn: its middle.
  [[nodiscard]] support::ScreenPoint CellCentre(support::ScreenPoint face, int index) const {
    const pictures::CellSpan span = pictures::ScaledCellByIndex(index, scale_);
    return {face.x + span.left + span.width / 2, face.y + pictures::ScaledFaceHeight(scale_) / 2};
  }

 private:
  // The design picture of a fixed cell, or for a digit cell (which has none) every glyph.
  // (X11's headers take the name of DesignPicture's first value for a macro.)
  [[nodiscard]] std::vector<const pictures::RgbImage*> Candidates(DesignPicture picture) const {
    if (picture == DesignPicture::LeftCap) return {&set_->left_cap};
    if (picture == DesignPicture::Colon) return {&set_->colon};
    if (picture == DesignPicture::Blank) return {&set_->blank};
    if (picture == DesignPicture::Slash) return {&set_->slash};
    if (picture == DesignPicture::RightCap) return {&set_->right_cap};
    std::vector<const pictures::RgbImage*> digits;
    for (const pictures::RgbImage& glyph : set_->digits) digits.push_back(&glyph);
    return digits;
  }

  // Pure white is keyed out: the screen shows the black root there.
  static bool CellShows(const support::Image& screen, support::ScreenPoint face,
                        const pictures::CellSpan& span, const pictures::RgbImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < span.width; ++x) {
        const pictures::Rgb want = picture.At(x, y);
        const support::Rgb got = screen.At(face.x + span.left + x, face.y + y);
        const bool white = want.r == 255 && want.g == 255 && want.b == 255;
        if (white ? !(got == support::kBlack)
                  : !(got.r == want.r && got.g == want.g && got.b == want.b)) {
          return false;
        }
      }
    }
    return true;
  }

  pictures::Scale scale_;
  std::unique_ptr<pictures::FacePictureSet> set_;
};

}  // namespace tavorin::e2e
