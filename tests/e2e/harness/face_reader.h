// Reads the clock's face off a screenshot: each digit cell is matched pixel for
// pixel against the glyph pictures the program is built from.
#pragma once

#include <array>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "clock_window/face_layout.h"
#include "harness/image.h"
#include "harness/x_display.h"

namespace tavorin::e2e {

class GlyphSet {
 public:
  // digit_0.bmp ... digit_9.bmp in `assetsDir`.
  explicit GlyphSet(const std::filesystem::path& assetsDir);

  // The digit whose glyph the screen shows at (x, y), or -1 when none matches exactly.
  [[nodiscard]] int DigitAt(const Image& screen, int x, int y) const;

 private:
  std::array<Image, kGlyphCount> glyphs_;
};

enum class DateOrder { MonthFirst, DayFirst };

// The digit of each of the 14 digit cells, by cell index; -1 where none was read.
struct FaceReading {
  std::array<int, kDigitCellCount> digits{};

  // "hh:mm:ss ff/ff/yyyy" in face order, "?" for a cell that was not read.
  [[nodiscard]] std::string Text() const;
};

// `face` is the screen position of the face's top-left pixel (the client area's).
FaceReading ReadFace(const Image& screen, ScreenPoint face, const GlyphSet& glyphs);

// How the face shows a local time, in FaceReading::Text()'s form.
std::string FaceText(const std::tm& local, DateOrder order);
// FaceText() for every whole second from `first` to `last`: what a face read
// between two clock readings may show.
std::vector<std::string> FaceTextsBetween(std::time_t first, std::time_t last, DateOrder order);

// The screen point in the middle of face cell `index`.
ScreenPoint CellCentre(ScreenPoint face, int index);

}  // namespace tavorin::e2e
