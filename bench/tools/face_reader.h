// Reads the product's face back from the screen, picture by picture: the digit in each cell and
// whether every cell shows one of its own pictures. Pictures are drawn unscaled and exact; their
// pure white is see-through, so on screen those pixels may show anything and are not compared.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>

#include "clock_window/face_layout.h"
#include "image.h"

namespace bench {

class FaceReader {
 public:
  // Loads the face pictures from `assets`; throws when one is missing or two digits could not be
  // told apart on screen.
  explicit FaceReader(const std::filesystem::path& assets);

  // Areas relative to the face's top-left corner.
  static Rect SecondsArea();  // the two seconds cells side by side
  static Rect FaceArea();     // the whole strip

  // The seconds value in a capture of SecondsArea(), or nothing while a digit is unreadable.
  [[nodiscard]] std::optional<int> Seconds(const Image& seconds) const;

  // Whether a capture of FaceArea() shows every cell with one of its own pictures.
  [[nodiscard]] bool Complete(const Image& face) const;

 private:
  [[nodiscard]] std::optional<int> Digit(const Image& capture, int left) const;

  std::array<Image, 10> digits_;
  std::map<tavorin::DesignPicture, Image> fixed_;
};

// Whether `picture` lies in `capture` at (`left`, 0), see-through pixels aside.
bool Shows(const Image& capture, int left, const Image& picture);

}  // namespace bench
