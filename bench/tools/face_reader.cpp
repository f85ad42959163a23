/*
 * Recognises the pictures of a clock face in screen captures by comparing pixels exactly. The
 * constructor loads the pictures and refuses digits that look alike; Digit then tries them in turn
 * through Shows. Seconds joins two such digits, and Complete checks the cells of the whole strip.
 * A capture must start at the corner of the matching area, since cell positions are turned into
 * offsets within it.
 */
#include "face_reader.h"

#include <stdexcept>
#include <string>

namespace bench {

namespace {

using tavorin::CellByIndex;
using tavorin::DesignPicture;

constexpr std::uint32_t kSeeThrough = 0xFFFFFF;
constexpr int kSecondsTensCell = 4;
constexpr int kSecondsUnitsCell = 5;

// Expects pictures of equal size, as it indexes both by the first one's pixels. A pixel that is
// see-through in either picture cannot tell them apart.
bool Differ(const Image& a, const Image& b) {
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    if (a.pixels[i] != kSeeThrough && b.pixels[i] != kSeeThrough && a.pixels[i] != b.pixels[i]) {
      return true;
    }
  }
  return false;
}

}  // namespace

bool Shows(const Image& capture, int left, const Image& picture) {
  // At does not check its range, so a picture that would stick out of the capture is turned down
  // first.
  if (left < 0 || left + picture.width > capture.width || picture.height > capture.height) {
    return false;
  }
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const std::uint32_t expected = picture.At(x, y);
      if (expected != kSeeThrough && capture.At(left + x, y) != expected) return false;
    }
  }
  return true;
}

FaceReader::FaceReader(const std::filesystem::path& assets) {
  for (int digit = 0; digit < 10; ++digit) {
    digits_[digit] = ReadBmp24(assets / ("digit_" + std::to_string(digit) + ".bmp"));
  }
  fixed_[DesignPicture::Blank] = ReadBmp24(assets / "blank.bmp");
  fixed_[DesignPicture::Colon] = ReadBmp24(assets / "colon.bmp");
  fixed_[DesignPicture::Slash] = ReadBmp24(assets / "slash.bmp");
  fixed_[DesignPicture::LeftCap] = ReadBmp24(assets / "left_cap.bmp");
  fixed_[DesignPicture::RightCap] = ReadBmp24(assets / "right_cap.bmp");
  for (int a = 0; a < 10; ++a) {
    for (int b = a + 1; b < 10; ++b) {
      // The size tests must come before Differ, which relies on equal sizes.
      if (digits_[a].width != digits_[b].width || digits_[a].height != digits_[b].height ||
          !Differ(digits_[a], digits_[b])) {
        throw std::runtime_error("digits " + std::to_string(a) + " and " + std::to_string(b) +
                                 " cannot be told apart on screen");
      }
    }
  }
}

Rect FaceReader::SecondsArea() {
  const tavorin::FaceCell& tens = CellByIndex(kSecondsTensCell);
  const tavorin::FaceCell& units = CellByIndex(kSecondsUnitsCell);
  // From the left edge of the tens to the right edge of the units, so a gap between them is part
  // of the capture.
  return Rect{tens.left, 0, units.left + units.width - tens.left, tavorin::kFaceHeight};
}

Rect FaceReader::FaceArea() { return Rect{0, 0, tavorin::kFaceWidth, tavorin::kFaceHeight}; }

std::optional<int> FaceReader::Digit(const Image& capture, int left) const {
  for (int digit = 0; digit < 10; ++digit) {
    if (Shows(capture, left, digits_[digit])) return digit;  // digits differ: at most one fits
  }
  return std::nullopt;
}

std::optional<int> FaceReader::Seconds(const Image& seconds) const {
  const Rect area = SecondsArea();
  // Cell positions count from the face's left edge but the capture starts at the tens cell, so the
  // tens land at offset 0.
  const auto tens = Digit(seconds, CellByIndex(kSecondsTensCell).left - area.x);
  const auto units = Digit(seconds, CellByIndex(kSecondsUnitsCell).left - area.x);
  // Two digits could also read 60 to 99, which is no seconds value.
  if (!tens || !units || *tens > 5) return std::nullopt;
  return *tens * 10 + *units;
}

bool FaceReader::Complete(const Image& face) const {
  for (const tavorin::FaceCell& cell : tavorin::kFaceCells) {
    // Cells without a fixed picture hold digits. For the others, at() throws if the constructor
    // loaded no such picture, so a new one in the layout must be loaded there too.
    const bool shown = cell.picture == DesignPicture::None
                           ? Digit(face, cell.left).has_value()
                           : Shows(face, cell.left, fixed_.at(cell.picture));
    if (!shown) return false;
  }
  return true;
}

}  // namespace bench
