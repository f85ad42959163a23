// Reads the clock's face off the screen, picture by picture: the digit in each
// cell, and whether every cell shows one of its own pictures. The pictures are
// drawn unscaled and exact; their pure white is see-through, so on screen those
// pixels may show anything and are not compared.
#pragma once

#include <array>
#include <ctime>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/face_layout.h"
#include "support/geometry.h"
#include "support/image.h"

namespace tavorin::support {

enum class DateOrder { MonthFirst, DayFirst };

// The digit of each of the 14 digit cells, by cell index; -1 where none was read.
struct FaceReading {
  std::array<int, kDigitCellCount> digits{};

  // "hh:mm:ss ff/ff/yyyy" in face order, "?" for a cell that was not read.
  [[nodiscard]] std::string Text() const;
};

class FaceReader {
 public:
  // Loads the face pictures from `assets`; throws when one is missing or two
  // digits could not be told apart on screen.
  explicit FaceReader(const std::filesystem::path& assets);

  // Areas relative to the face's top-left corner.
  static Rect SecondsArea();  // the two seconds cells side by side
  static Rect FaceArea();     // the whole strip

  // In each, `face` is where the face's top-left pixel lies in `screen`.
  // The digit whose picture `screen` shows in digit cell `index`, or -1.
  [[nodiscard]] int Digit(const Image& screen, ScreenPoint face, int index) const;
  [[nodiscard]] FaceReading Read(const Image& screen, ScreenPoint face) const;
  // The seconds value, or nothing while a digit is unreadable.
  [[nodiscard]] std::optional<int> Seconds(const Image& screen, ScreenPoint face) const;
  // Whether every cell shows one of its own pictures.
  [[nodiscard]] bool Complete(const Image& screen, ScreenPoint face) const;

 private:
  [[nodiscard]] int DigitAt(const Image& screen, int x, int y) const;

  std::array<Image, kGlyphCount> digits_;
  std::map<DesignPicture, Image> fixed_;
};

// How the face shows a local time, in FaceReading::Text()'s form.
std::string FaceText(const std::tm& local, DateOrder order);
// FaceText() for every whole second from `first` to `last`: what a face read
// between two clock readings may show.
std::vector<std::string> FaceTextsBetween(std::time_t first, std::time_t last, DateOrder order);

// The screen point in the middle of face cell `index`.
ScreenPoint CellCentre(ScreenPoint face, int index);

}  // namespace tavorin::support
