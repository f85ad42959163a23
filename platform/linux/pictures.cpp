/*
 * Turns the program's own pictures into Qt images. The constructor converts the face set and the
 * icon once and keeps them, so later lookups hand out references without drawing. The help picture
 * is composed from a fresh face set on each call and is not kept.
 */
#include "platform/linux/pictures.h"

#include <QPixmap>

#include "pictures/clock_icon.h"
#include "pictures/face_composer.h"
#include "pictures/help_picture.h"
#include "platform/linux/desktop_words.h"

namespace tavorin::qt_linux {

namespace {

// Both formats used here hold one 32-bit QRgb per pixel, which is what lets a scan line be written
// as a QRgb array. qRgb sets alpha to 255.
QImage ToQImage(const pictures::RgbImage& picture) {
  QImage image(picture.width(), picture.height(), QImage::Format_RGB32);
  for (int y = 0; y < picture.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < picture.width(); ++x) {
      const pictures::Rgb pixel = picture.At(x, y);
      line[x] = qRgb(pixel.r, pixel.g, pixel.b);
    }
  }
  return image;
}

QImage ToQImage(const pictures::IconPicture& icon) {
  // RGB32 has no usable alpha, so the image becomes ARGB32 before the mask clears pixels; those
  // outside the mask stay opaque.
  QImage image = ToQImage(icon.colour).convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (icon.transparent.At(x, y)) {
        line[x] = qRgba(0, 0, 0, 0);
      }
    }
  }
  return image;
}

QIcon MakeIcon() {
  // Window managers pick the size they show from those offered.
  QIcon icon;
  for (const int percent : {100, 150, 200}) {
    icon.addPixmap(QPixmap::fromImage(ToQImage(pictures::MakeClockIcon(pictures::Scale(percent)))));
  }
  return icon;
}

}  // namespace

Pictures::Pictures(pictures::Scale scale) : scale_(scale) {
  const pictures::FacePictureSet set = pictures::MakeFacePictureSet(scale);
  for (int digit = 0; digit < kGlyphCount; ++digit) {
    glyphs_.at(digit) = ToQImage(set.digits.at(digit));
  }
  // The enum's value is the index. NoPicture is not assigned below, so its slot keeps the null
  // image.
  const auto design = [this](DesignPicture picture) -> QImage& {
    return designs_.at(static_cast<std::size_t>(picture));
  };
  design(DesignPicture::LeftCap) = ToQImage(set.left_cap);
  design(DesignPicture::Colon) = ToQImage(set.colon);
  design(DesignPicture::Blank) = ToQImage(set.blank);
  design(DesignPicture::Slash) = ToQImage(set.slash);
  design(DesignPicture::RightCap) = ToQImage(set.right_cap);
  icon_ = MakeIcon();
}

QImage Pictures::DrawHelpPicture() const {
  return ToQImage(
      pictures::MakeHelpPicture(pictures::MakeFacePictureSet(scale_), kDesktopWords.logonCaption));
}

}  // namespace tavorin::qt_linux
