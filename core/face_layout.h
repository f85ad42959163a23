// The clock face: 21 picture cells side by side, and the pictures they show.
// Static design data, shared by the logic and by every platform that draws it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tavorin {

inline constexpr int kClockClientWidth = 378;  // pixels; the white rest is see-through
inline constexpr int kClockClientHeight = 69;
inline constexpr int kFaceWidth = 311;
inline constexpr int kFaceHeight = 39;
inline constexpr std::string_view kClockTitle = "Form1";

inline constexpr int kCellCount = 21;
inline constexpr int kDigitCellCount = 14;  // cells 0-13
inline constexpr int kGlyphCount = 10;      // the digit pictures 0-9

// Hot-spot cells.
inline constexpr int kRunAtLogonCell = 14;
inline constexpr int kTopMostCell = 15;
inline constexpr int kMoveCell = 16;
inline constexpr int kSwapCell = 17;
inline constexpr int kHelpCell = 18;
inline constexpr int kHideCell = 19;
inline constexpr int kExitCell = 20;

// The fixed pictures a cell can carry by design; digit cells have none.
enum class DesignPicture : std::uint8_t { NoPicture, LeftCap, Colon, Blank, Slash, RightCap };

struct FaceCell {
  int index;  // the cell's index, 0-20
  int left;   // pixels from the face's left edge
  int width;  // pixels; every cell is kFaceHeight high
  DesignPicture picture;
  std::string_view tooltip;  // design tooltip; empty for none
};

// Left to right across the face.
inline constexpr std::array<FaceCell, kCellCount> kFaceCells{{
    {19, 0, 12, DesignPicture::LeftCap, "Hide For 10 Seconds"},
    {0, 12, 17, DesignPicture::NoPicture, "Hour"},
    {1, 29, 17, DesignPicture::NoPicture, "Hour"},
    {14, 46, 7, DesignPicture::Colon, ""},
    {2, 53, 17, DesignPicture::NoPicture, "Minute"},
    {3, 70, 17, DesignPicture::NoPicture, "Minute"},
    {15, 87, 7, DesignPicture::Colon, ""},
    {4, 94, 17, DesignPicture::NoPicture, "Second"},
    {5, 111, 17, DesignPicture::NoPicture, "Second"},
    {16, 128, 17, DesignPicture::Blank, "Move"},
    {6, 145, 17, DesignPicture::NoPicture, ""},
    {7, 162, 17, DesignPicture::NoPicture, ""},
    {17, 179, 10, DesignPicture::Slash, "Swap Day And Month"},
    {8, 189, 17, DesignPicture::NoPicture, ""},
    {9, 206, 17, DesignPicture::NoPicture, ""},
    {18, 223, 10, DesignPicture::Slash, "Help"},
    {10, 233, 17, DesignPicture::NoPicture, "Year"},
    {11, 250, 17, DesignPicture::NoPicture, "Year"},
    {12, 267, 17, DesignPicture::NoPicture, "Year"},
    {13, 284, 17, DesignPicture::NoPicture, "Year"},
    {20, 301, 10, DesignPicture::RightCap, "Exit"},
}};

// The cell with index `index`.
constexpr const FaceCell& CellByIndex(int index) {
  for (const FaceCell& cell : kFaceCells) {
    if (cell.index == index) {
      return cell;
    }
  }
  return kFaceCells[0];  // unreachable for 0-20
}

// Tooltips that change at run time.
inline constexpr std::string_view kTipMonth = "Month";
inline constexpr std::string_view kTipDay = "Day";
// The first colon while start at logon is on; its other tips are the desktop's words
// (DesktopWords in platform/platform.h).
inline constexpr std::string_view kTipRunManually = "Run Manually";
inline constexpr std::string_view kTipNotTopMost = "Make Not Always On Top";
inline constexpr std::string_view kTipTopMost = "Make Always On Top";

}  // namespace tavorin
