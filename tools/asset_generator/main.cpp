// Writes every picture the clock ships with, byte for byte the same on every run, so
// the committed files can be checked against a fresh build. An optional display scale
// in percent writes the same set as drawn for that scale, to look at or compare with.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bmp_writer.h"
#include "ico_writer.h"
#include "pictures/clock_icon.h"
#include "pictures/face_composer.h"
#include "pictures/help_picture.h"
#include "platform/win32/desktop_words.h"

namespace {

using tavorin::assets::Bytes;
using tavorin::pictures::Scale;

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

void WriteAll(const std::filesystem::path& dir, Scale scale) {
  using namespace tavorin::assets;
  using namespace tavorin::pictures;
  std::filesystem::create_directories(dir);
  const FacePictureSet face = MakeFacePictureSet(scale);
  for (std::size_t digit = 0; digit < face.digits.size(); ++digit) {
    WriteFile(dir / ("digit_" + std::to_string(digit) + ".bmp"), EncodeBmp24(face.digits[digit]));
  }
  WriteFile(dir / "blank.bmp", EncodeBmp24(face.blank));
  WriteFile(dir / "colon.bmp", EncodeBmp24(face.colon));
  WriteFile(dir / "slash.bmp", EncodeBmp24(face.slash));
  WriteFile(dir / "left_cap.bmp", EncodeBmp24(face.left_cap));
  WriteFile(dir / "right_cap.bmp", EncodeBmp24(face.right_cap));
  // The program's icon holds every size the shell shows, whatever the scale.
  std::vector<IconPicture> icons;
  icons.reserve(kWindowsIconSizes.size());
  for (const int size : kWindowsIconSizes) {
    icons.push_back(MakeClockIconOfSize(size));
  }
  WriteFile(dir / "clock.ico", EncodeIco(icons));
  // The committed help picture is the Windows program's, captioned in its words.
  WriteFile(dir / "help.bmp",
            EncodeBmp8(MakeHelpPicture(face, tavorin::win32::kDesktopWords.logonCaption)));
}

Scale ParseScale(const std::string& text) {
  for (const int percent : tavorin::pictures::kSupportedPercents) {
    if (text == std::to_string(percent)) {
      return Scale(percent);
    }
  }
  throw std::invalid_argument("unsupported scale " + text +
                              " (100, 125, 150, 175, 200, 250 or 300)");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: %s <output-dir> [scale-percent]\n", argv[0]);
    return 2;
  }
  try {
    WriteAll(argv[1], argc == 3 ? ParseScale(argv[2]) : tavorin::pictures::kDesignScale);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tavorin_asset_generator: %s\n", error.what());
    return 1;
  }
  return 0;
}
