// Writes every picture the clock ships with, byte for byte the same on every run, so
// the committed files can be checked against a fresh build.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "bmp_writer.h"
#include "clock_icon.h"
#include "face_composer.h"
#include "help_picture.h"
#include "ico_writer.h"

namespace {

using tavorin::assets::Bytes;

void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    throw std::runtime_error("cannot write " + path.string());
  }
}

void WriteAll(const std::filesystem::path& dir) {
  using namespace tavorin::assets;
  std::filesystem::create_directories(dir);
  const FacePictureSet face = MakeFacePictureSet();
  for (std::size_t digit = 0; digit < face.digits.size(); ++digit) {
    WriteFile(dir / ("digit_" + std::to_string(digit) + ".bmp"), EncodeBmp24(face.digits[digit]));
  }
  WriteFile(dir / "blank.bmp", EncodeBmp24(face.blank));
  WriteFile(dir / "colon.bmp", EncodeBmp24(face.colon));
  WriteFile(dir / "slash.bmp", EncodeBmp24(face.slash));
  WriteFile(dir / "left_cap.bmp", EncodeBmp24(face.left_cap));
  WriteFile(dir / "right_cap.bmp", EncodeBmp24(face.right_cap));
  const IconPicture icon = MakeClockIcon();
  WriteFile(dir / "clock.ico", EncodeIco24(icon.colour, icon.transparent));
  WriteFile(dir / "help.bmp", EncodeBmp8(MakeHelpPicture(face)));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <output-dir>\n", argv[0]);
    return 2;
  }
  try {
    WriteAll(argv[1]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "tavorin_asset_generator: %s\n", error.what());
    return 1;
  }
  return 0;
}
