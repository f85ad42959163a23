// The face reader against faces composed from the real pictures, as the screen shows them: pure
// white see-through, here black like the root window below.
#include "support/face_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace bench {
namespace {

using tavorin::support::FaceReader;
using tavorin::support::Image;
using tavorin::support::Rect;
using tavorin::support::Rgb;
using tavorin::support::ScreenPoint;

// The build supplies the folder of the real pictures as a macro.
const std::filesystem::path kAssets = BENCH_ASSETS_DIR;
constexpr Rgb kRoot{0, 0, 0};

// The face's corner relative to a capture of the seconds cells alone.
ScreenPoint SecondsFace() { return {-FaceReader::SecondsArea().x, -FaceReader::SecondsArea().y}; }

Image Picture(const std::string& name) {
  return tavorin::support::ReadBmp(kAssets / (name + ".bmp"));
}

// The name, without extension, of the picture file for a cell. `digits` is indexed only for cells
// that have no fixed picture, so those need an index of 0-13.
std::string NameOf(const tavorin::FaceCell& cell, const int (&digits)[14]) {
  switch (cell.picture) {
    case tavorin::DesignPicture::LeftCap:
      return "left_cap";
    case tavorin::DesignPicture::Colon:
      return "colon";
    case tavorin::DesignPicture::Blank:
      return "blank";
    case tavorin::DesignPicture::Slash:
      return "slash";
    case tavorin::DesignPicture::RightCap:
      return "right_cap";
    case tavorin::DesignPicture::NoPicture:
      break;
  }
  return "digit_" + std::to_string(digits[cell.index]);
}

// The face showing `digits` (cells 0-13), as captured from the screen.
Image ScreenFace(const int (&digits)[14]) {
  // The image starts out all root colour, so whatever no picture covers looks see-through.
  const Rect area = FaceReader::FaceArea();
  Image face(area.width, area.height, kRoot);
  for (const tavorin::FaceCell& cell : tavorin::kFaceCells) {
    const Image picture = Picture(NameOf(cell, digits));
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const Rgb pixel = picture.At(x, y);
        // Only pure white counts as see-through; a nearly white pixel keeps its own colour.
        face.Set(cell.left + x, y, pixel == tavorin::support::kWhite ? kRoot : pixel);
      }
    }
  }
  return face;
}

// Cells 4 and 5 carry the seconds, so second 37 puts 3 and 7 there, while the other digits stay at
// 12:34 on 15 12 2026.
TEST(FaceReaderTest, ReadsEverySecondsValueOfACompleteFace) {
  const FaceReader reader(kAssets);
  for (int second = 0; second < 60; ++second) {
    const int digits[14] = {1, 2, 3, 4, second / 10, second % 10, 1, 5, 1, 2, 2, 0, 2, 6};
    const Image face = ScreenFace(digits);
    EXPECT_TRUE(reader.Complete(face, {0, 0})) << second;
    // The crop's origin is the corner of the seconds area, so the face's own corner lies at
    // negative coordinates within it. SecondsFace passes that offset on.
    EXPECT_EQ(reader.Seconds(face.Crop(FaceReader::SecondsArea()), SecondsFace()), second);
  }
}

TEST(FaceReaderTest, RejectsWhatIsNotTheFace) {
  const FaceReader reader(kAssets);
  const int digits[14] = {0, 9, 4, 1, 3, 7, 0, 2, 0, 8, 2, 0, 2, 6};
  Image face = ScreenFace(digits);
  Image shifted = face.Crop(FaceReader::SecondsArea());
  // One pixel added in front and one dropped at the end keep the pixel count right for the image's
  // size, while every remaining pixel moves on by one place and row ends wrap into the next row.
  shifted.pixels.insert(shifted.pixels.begin(), kRoot);  // one pixel off
  shifted.pixels.pop_back();
  EXPECT_FALSE(reader.Seconds(shifted, SecondsFace()).has_value());
  const Rect colon{tavorin::CellByIndex(tavorin::kTopMostCell).left, 0, 7, tavorin::kFaceHeight};
  // One recoloured column, from top to bottom, is enough to make the face incomplete.
  for (int y = 0; y < colon.height; ++y) face.Set(colon.x + 3, y, Rgb{0x12, 0x34, 0x56});
  EXPECT_FALSE(reader.Complete(face, {0, 0}));
  // A bare root window of the right size must not pass for a face either.
  EXPECT_FALSE(reader.Complete(Image(face.width, face.height, kRoot), {0, 0}));
}

}  // namespace
}  // namespace bench
