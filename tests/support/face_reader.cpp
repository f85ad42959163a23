/*
 * Recognises the clock's face in a screenshot by comparing places on it with pictures loaded from
 * the assets folder. The constructor refuses a set of digits in which two could fit the same
 * pixels, and DigitAt relies on that when it takes the first fit. Digit, Read and Seconds build on
 * DigitAt, while Complete checks the fixed pictures as well. FaceText and FaceTextsBetween give
 * the expected texts in the form of FaceReading::Text(), ready to compare with a reading.
 */
#include "support/face_reader.h"

#include <stdexcept>
#include <string>

namespace tavorin::support {

namespace {

constexpr int kSecondsTensCell = 4;
constexpr int kSecondsUnitsCell = 5;

// Whether two pictures differ in a pixel that neither keys out.
bool Differ(const Image& a, const Image& b) {
  // Counts by the first picture's pixels, so both must be the same size; the constructor compares
  // sizes before it calls this. A pixel white in one picture and black in the other separates
  // nothing, since a black screen pixel fits both.
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    if (a.pixels[i] != kWhite && b.pixels[i] != kWhite && a.pixels[i] != b.pixels[i]) {
      return true;
    }
  }
  return false;
}

}  // namespace

FaceReader::FaceReader(const std::filesystem::path& assets) {
  for (int digit = 0; digit < kGlyphCount; ++digit) {
    digits_[digit] = ReadBmp(assets / ("digit_" + std::to_string(digit) + ".bmp"));
  }
  fixed_[DesignPicture::Blank] = ReadBmp(assets / "blank.bmp");
  fixed_[DesignPicture::Colon] = ReadBmp(assets / "colon.bmp");
  fixed_[DesignPicture::Slash] = ReadBmp(assets / "slash.bmp");
  fixed_[DesignPicture::LeftCap] = ReadBmp(assets / "left_cap.bmp");
  fixed_[DesignPicture::RightCap] = ReadBmp(assets / "right_cap.bmp");
  for (int a = 0; a < kGlyphCount; ++a) {
    for (int b = a + 1; b < kGlyphCount; ++b) {
      if (digits_[a].width != digits_[b].width || digits_[a].height != digits_[b].height ||
          !Differ(digits_[a], digits_[b])) {
        throw std::runtime_error("digits " + std::to_string(a) + " and " + std::to_string(b) +
                                 " cannot be told apart on screen");
      }
    }
  }
}

Rect FaceReader::SecondsArea() {
  const FaceCell& tens = CellByIndex(kSecondsTensCell);
  const FaceCell& units = CellByIndex(kSecondsUnitsCell);
  // Reaches from the left edge of the tens to the right edge of the units, with any gap between
  // them.
  return Rect{tens.left, 0, units.left + units.width - tens.left, kFaceHeight};
}

Rect FaceReader::FaceArea() { return Rect{0, 0, kFaceWidth, kFaceHeight}; }

int FaceReader::DigitAt(const Image& screen, int x, int y) const {
  for (int digit = 0; digit < kGlyphCount; ++digit) {
    if (ShowsPicture(screen, x, y, digits_[digit])) {
      return digit;  // the digits differ: at most one fits
    }
  }
  return -1;
}

int FaceReader::Digit(const Image& screen, ScreenPoint face, int index) const {
  return DigitAt(screen, face.x + CellByIndex(index).left, face.y);
}

FaceReading FaceReader::Read(const Image& screen, ScreenPoint face) const {
  FaceReading reading;
  for (int cell = 0; cell < kDigitCellCount; ++cell) {
    reading.digits[cell] = Digit(screen, face, cell);
  }
  return reading;
}

std::optional<int> FaceReader::Seconds(const Image& screen, ScreenPoint face) const {
  const int tens = Digit(screen, face, kSecondsTensCell);
  const int units = Digit(screen, face, kSecondsUnitsCell);
  // A tens digit above 5 is no second: 7 and 3 give nothing, while 4 and 2 give 42.
  if (tens < 0 || units < 0 || tens > 5) {
    return std::nullopt;
  }
  return tens * 10 + units;
}

bool FaceReader::Complete(const Image& screen, ScreenPoint face) const {
  for (const FaceCell& cell : kFaceCells) {
    // A cell without a picture of its own is a digit cell, where any digit will do.
    const bool shown =
        cell.picture == DesignPicture::NoPicture
            ? DigitAt(screen, face.x + cell.left, face.y) >= 0
            : ShowsPicture(screen, face.x + cell.left, face.y, fixed_.at(cell.picture));
    if (!shown) {
      return false;
    }
  }
  return true;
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
    // Letters carry on after 9, so 'c' is cell 10 + 2 = 12.
    const int cell = slot <= '9' ? slot - '0' : 10 + (slot - 'a');
    text += digits[cell] < 0 ? '?' : static_cast<char>('0' + digits[cell]);
  }
  return text;
}

std::string FaceText(const std::tm& local, DateOrder order) {
  char text[32];
  const char* format = order == DateOrder::MonthFirst ? "%H:%M:%S %m/%d/%Y" : "%H:%M:%S %d/%m/%Y";
  std::strftime(text, sizeof text, format, &local);
  return text;
}

std::vector<std::string> FaceTextsBetween(std::time_t first, std::time_t last, DateOrder order) {
  std::vector<std::string> texts;
  // Both ends count: 100 to 102 gives three texts, and a last before first gives none.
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

}  // namespace tavorin::support
