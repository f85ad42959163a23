// The face reader against faces composed from the real pictures, as the screen shows them: pure
// white see-through, here black like the root window below.
#include "face_reader.h"

#include <gtest/gtest.h>

#include <string>

namespace bench {
namespace {

const std::filesystem::path kAssets = BENCH_ASSETS_DIR;

Image Picture(const std::string& name) { return ReadBmp24(kAssets / (name + ".bmp")); }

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
    case tavorin::DesignPicture::None:
      break;
  }
  return "digit_" + std::to_string(digits[cell.index]);
}

// The face showing `digits` (cells 0-13), as captured from the screen.
Image ScreenFace(const int (&digits)[14]) {
  const Rect area = FaceReader::FaceArea();
  Image face{area.width, area.height, std::vector<std::uint32_t>(area.width * area.height, 0)};
  for (const tavorin::FaceCell& cell : tavorin::kFaceCells) {
    const Image picture = Picture(NameOf(cell, digits));
    for (int y = 0; y < picture.height; ++y) {
      for (int x = 0; x < picture.width; ++x) {
        const std::uint32_t pixel = picture.At(x, y);
        face.pixels[y * face.width + cell.left + x] = pixel == 0xFFFFFF ? 0 : pixel;
      }
    }
  }
  return face;
}

Image Crop(const Image& image, const Rect& area) {
  Image part{area.width, area.height, {}};
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) part.pixels.push_back(image.At(area.x + x, area.y + y));
  }
  return part;
}

TEST(FaceReaderTest, ReadsEverySecondsValueOfACompleteFace) {
  const FaceReader reader(kAssets);
  for (int second = 0; second < 60; ++second) {
    const int digits[14] = {1, 2, 3, 4, second / 10, second % 10, 1, 5, 1, 2, 2, 0, 2, 6};
    const Image face = ScreenFace(digits);
    EXPECT_TRUE(reader.Complete(face)) << second;
    EXPECT_EQ(reader.Seconds(Crop(face, FaceReader::SecondsArea())), second);
  }
}

TEST(FaceReaderTest, RejectsWhatIsNotTheFace) {
  const FaceReader reader(kAssets);
  const int digits[14] = {0, 9, 4, 1, 3, 7, 0, 2, 0, 8, 2, 0, 2, 6};
  Image face = ScreenFace(digits);
  Image shifted = Crop(face, FaceReader::SecondsArea());
  shifted.pixels.insert(shifted.pixels.begin(), 0);  // one pixel off
  shifted.pixels.pop_back();
  EXPECT_FALSE(reader.Seconds(shifted).has_value());
  const Rect colon{tavorin::CellByIndex(tavorin::kTopMostCell).left, 0, 7, tavorin::kFaceHeight};
  for (int y = 0; y < colon.height; ++y) face.pixels[y * face.width + colon.x + 3] = 0x123456;
  EXPECT_FALSE(reader.Complete(face));
  EXPECT_FALSE(reader.Complete(
      Image{face.width, face.height, std::vector<std::uint32_t>(face.pixels.size(), 0)}));
}

}  // namespace
}  // namespace bench
