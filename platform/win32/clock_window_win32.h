// The clock window on Windows: a borderless, task-bar-less strip that paints
// the face cells and turns pointer input into cell events.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "clock_window/face_layout.h"
#include "platform/platform.h"
#include "platform/win32/pictures.h"
#include "platform/win32/raii.h"

namespace tavorin {
class MainFrm;
}

namespace tavorin::win32 {

inline constexpr wchar_t kClockWindowClass[] = L"TavorinClock";

class ClockWindow {
 public:
  // Creates the window hidden, with the design pictures and tooltips in place.
  ClockWindow(HINSTANCE instance, const Pictures& pictures, MainFrm& main);
  ClockWindow(const ClockWindow&) = delete;
  ClockWindow& operator=(const ClockWindow&) = delete;

  [[nodiscard]] HWND Handle() const { return window_.Get(); }
  void MakeSeeThrough();
  void SetCellPicture(int cell, HBITMAP picture);
  void SetCellTooltip(int cell, std::string_view text);
  void SetTimerInterval(Timer timer, std::uint32_t milliseconds);
  [[nodiscard]] POINT Position() const;  // pixels
  void MoveTo(int x, int y);
  void Show();
  void Hide();
  void SetTopMostBand(bool topMost);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();
  // A pointer event as the clock's logic takes it: cell, modifiers, twips from the cell's corner.
  struct CellPointer {
    std::int16_t cell;
    std::int16_t shift;
    float x;
    float y;
  };
  [[nodiscard]] std::optional<CellPointer> PointerAt() const;
  void PointerDown(std::int16_t button);
  void PointerMove(WPARAM wParam);
  void PointerUp(std::int16_t button, WPARAM wParam);
  void AddTooltips();

  MainFrm& main_;
  std::array<HBITMAP, kCellCount> cellPicture_{};
  MemoryDc pictureDc_;
  WindowHandle window_;
  WindowHandle tooltip_;
  int pressedCell_ = -1;
  bool moving_ = false;
};

}  // namespace tavorin::win32
