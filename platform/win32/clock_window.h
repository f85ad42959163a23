// The clock window on Windows: a borderless, task-bar-less strip that paints
// the face cells and reports pointer input as cell events.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/face_layout.h"
#include "platform/platform.h"
#include "platform/win32/clock_accessible.h"
#include "platform/win32/pictures.h"
#include "platform/win32/raii.h"
#include "platform/win32/window_base.h"

namespace tavorin::win32 {

inline constexpr wchar_t kClockWindowClass[] = L"TavorinClock";

// Posted by a second start of the program to the running clock: come into view.
UINT RevealMessage();

class ClockWindow final : public WindowBase, private ClockAccessibleSource {
 public:
  // Creates the window hidden, with the pictures drawn for its display; the tooltips
  // follow once the face is first painted.
  ClockWindow(HINSTANCE instance, PlatformEvents& events);
  ~ClockWindow();

  void MakeSeeThrough();
  // Digit cell `cell` shows glyph `digit`.
  void SetCellGlyph(int cell, int digit);
  // Where face cell `cell` lies within the window at the window's scale.
  [[nodiscard]] PixelRect CellBounds(int cell) const;
  void SetCellTooltip(int cell, std::string_view text);
  void SetTimerInterval(Timer timer, std::uint32_t milliseconds);
  [[nodiscard]] PixelPoint Position() const;
  void MoveTo(PixelPoint topLeft);
  void Show();
  void Hide();
  void SetTopMostBand(bool topMost);
  // Keeps the pointer's moves and releases coming here, off the window too.
  void HoldPointer(bool hold);
  // The keyboard route: the window takes the activation (never at a click) and keeps the
  // window it took it from; GiveFocusBack returns it there.
  void TakeFocus();
  void GiveFocusBack();
  // The focus ring on face cell `cell` (-1: none), and the focus event for its button.
  void ShowFocusRing(int cell);
  // The WinEvent that tells a client what the user's action changed.
  void Announce(const AccessibleNews& news);

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint();
  // Paints what is due at once (a window just shown).
  void PaintNow();
  // Where the pointer is, for a message being handled.
  [[nodiscard]] PointerPlace PointerNow() const;
  // The capture went elsewhere: said to the core once the message that caused it has
  // been handled, so that the core is never called from inside its own call.
  void ReportCaptureLost();
  // The window moved to a display of another scale: new pictures, size and tool places.
  void ApplyScale(pictures::Scale scale, const RECT* suggested);
  [[nodiscard]] RECT CellRect(int index) const;
  // WS_EX_NOACTIVATE on or off: off only while the keyboard route holds the focus.
  void SetNoActivate(bool noActivate);
  // Loads the common controls and adds a tool per cell with the cell's text now.
  void AddTooltips();
  [[nodiscard]] AccessibleClockWindow Describe() const override;
  [[nodiscard]] RECT CellOnScreen(int cell) const override;
  void PressLater(int cell) override;

  PlatformEvents& events_;
  std::unique_ptr<Pictures> pictures_;
  std::array<int, kCellCount> cellGlyph_{};  // -1: the digit cell shows nothing yet
  MemoryDc pictureDc_;
  WindowHandle tooltip_;
  HINSTANCE instance_;
  // Each cell's tooltip text, kept for the tooltips while they do not exist yet.
  std::array<std::wstring, kCellCount> tooltipText_;
  bool tooltipsAsked_ = false;
  // The core holds the pointer (a press lasts).
  bool holding_ = false;
  bool moving_ = false;
  // Between TakeFocus and the activation leaving: the window keeps it.
  bool takesFocus_ = false;
  HWND focusReturn_ = nullptr;
  int ring_ = -1;
  // Last, so it is disconnected first: no client reaches a window that is going.
  AccessibleServer<ClockAccessible> accessible_;
};

}  // namespace tavorin::win32
