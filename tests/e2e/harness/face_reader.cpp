/*
 * Turns screenshot pixels into the digits on the clock's face, and clock times into the texts
 * those digits can be checked against. ReadFace looks up each digit cell through
 * GlyphSet::DigitAt, and FaceReading::Text joins the results with fixed separators.
 * FaceTextsBetween yields the same form, so the two compare as plain strings.
 */
#include "harness/face_reader.h"

#include <string>

namespace tavorin::e2e {

GlyphSet::GlyphSet(const std::filesystem::path& assetsDir) {
  for (int digit = 0; digit < kGlyphCount; ++digit) {
    glyphs_[digit] = ReadBmp(assetsDir / ("digit_" + std::to_string(digit) + ".bmp"));
  }
}

int GlyphSet::DigitAt(const Image& screen, int x, int y) const {
  for (int digit = 0; digit < kGlyphCount; ++digit) {
    if (screen.Holds(glyphs_[digit], x, y)) {
      return digit;
    }
  }
  return -1;
}

std::string FaceReading::Text() const {
  // Digit cells in the order they stand on the face, with the separators between.
  constexpr std::string_view kLayout = "01:23:45 67/89/abcd";
  std::string text;
  for (char slot : kLayout) {
    const bool isCell = (slot >= '0' && slot <= '9') || (slot >= 'a' && slot <= 'd');
    if (!isCell) {
      text += slot;
      continue;
    }
    // Slots '0' to '9' are cells 0 to 9 and 'a' to 'd' are cells 10 to 13: 'c' gives 10 + 2 = 12.
    const int cell = slot <= '9' ? slot - '0' : 10 + (slot - 'a');
    text += digits[cell] < 0 ? '?' : static_cast<char>('0' + digits[cell]);
  }
  return text;
}

FaceReading ReadFace(const Image& screen, ScreenPoint face, const GlyphSet& glyphs) {
  FaceReading reading;
  for (int cell = 0; cell < kDigitCellCount; ++cell) {
    reading.digits[cell] = glyphs.DigitAt(screen, face.x + CellByIndex(cell).left, face.y);
  }
  return reading;
}

std::string FaceText(const std::tm& local, DateOrder order) {
  char text[32];
  const char* format = order == DateOrder::MonthFirst ? "%H:%M:%S %m/%d/%Y" : "%H:%M:%S %d/%m/%Y";
  std::strftime(text, sizeof text, format, &local);
  return text;
}

std::vector<std::string> FaceTextsBetween(std::time_t first, std::time_t last, DateOrder order) {
  std::vector<std::string> texts;
  // Both ends count: 100 to 102 gives three texts, and a `last` before `first` gives none.
  for (std::time_t second = first; second <= last; ++second) {
    std::tm local{};
    localtime_r(&second, &local);
    texts.push_back(FaceText(local, order));
  }
  return texts;
}

ScreenPoint CellCentre(ScreenPoint face, int index) {
  const FaceCell& cell = CellByIndex(index);
  return {face.x + cell.left + cell.width / 2, face.y + kFaceHeight / 2};
}

}  // namespace tavorin::e2e
