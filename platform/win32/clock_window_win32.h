// The clock window on Windows: a borderless, task-bar-less strip that paints
// the face cells and reports pointer input as cell events.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/face_layout.h"
#include "platform/platform.h"
#include "platform/win32/pictures.h"
#include "platform/win32/raii.h"
#include "platform/win32/window_base.h"

namespace tavorin::win32 {

inline constexpr wchar_t kClockWindowClass[] = L"TavorinClock";

class ClockWindow final : public WindowBase {
 public:
  // Creates the window hidden, with the design pictures and tooltips in place.
  ClockWindow(HINSTANCE instance, const Pictures& pictures, PlatformEvents& events);
  ~ClockWindow();

  void MakeSeeThrough();
  void SetCellPicture(int cell, HBITMAP picture);
  void SetCellTooltip(int cell, std::string_view text);
  void SetTimerInterval(Timer timer, std::uint32_t milliseconds);
  [[nodiscard]] PixelPoint Position() const;
  void MoveTo(PixelPoint topLeft);
  void Show();
  void Hide();
  void SetTopMostBand(bool topMost);

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint();
  // Where the pointer is as the platform reports it: the cell and the pixel within it.
  struct CellPointer {
    int cell;
    PixelPoint inCell;
  };
  [[nodiscard]] std::optional<CellPointer> PointerAt() const;
  void PointerDown(PointerButtons changed);
  void PointerMove(WPARAM wParam);
  void PointerUp(PointerButtons changed, WPARAM wParam);
  void AddTooltips(HINSTANCE instance);

  PlatformEvents& events_;
  std::array<HBITMAP, kCellCount> cellPicture_{};
  MemoryDc pictureDc_;
  WindowHandle tooltip_;
  int pressedCell_ = -1;
  bool moving_ = false;
};

}  // namespace tavorin::win32
