// The clock window's native window on Windows: a borderless, task-bar-less strip that
// paints the face cells as the core's face model describes them and reports the
// pointer as the window system gives it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/face_layout.h"
#include "platform/platform.h"
#include "platform/win32/face_accessible.h"
#include "platform/win32/pictures.h"
#include "platform/win32/raii.h"
#include "platform/win32/window_base.h"

namespace tavorin::win32 {

inline constexpr wchar_t kClockWindowClass[] = L"TavorinClock";

// Posted by a second start of the program to the running clock: come into view.
UINT RevealMessage();

class FaceWindow final : public WindowBase, private FaceAccessibleSource {
 public:
  // Creates the window hidden, with the pictures drawn for its display; the tooltips
  // follow once the face is first painted.
  FaceWindow(HINSTANCE instance, PlatformEvents& events);
  ~FaceWindow();

  void MakeSeeThrough();
  // The cells are drawn, and their tooltips placed and worded, as described.
  void UpdateFaceCells(const std::vector<FaceCellView>& changed);
  // Where face cell `cell` lies within the window, as the face model last described it.
  [[nodiscard]] PixelRect CellBounds(int cell) const { return cells_.at(cell).bounds; }
  // The display scale the pictures are drawn for, percent.
  [[nodiscard]] int DisplayScale() const { return pictures_->Scale().percent(); }
  void SetTimerInterval(Timer timer, std::uint32_t milliseconds);
  [[nodiscard]] PixelPoint WindowPosition() const;
  void MoveWindowTo(PixelPoint topLeft);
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
  // The window moved to a display of another scale: new pictures and size; the core
  // then moves the cells (OnDisplayChanged).
  void ApplyScale(pictures::Scale scale, const RECT* suggested);
  // CellBounds as the window system takes it.
  [[nodiscard]] RECT CellBoundsRect(int cell) const;
  // WS_EX_NOACTIVATE on or off: off only while the keyboard route holds the focus.
  void SetNoActivate(bool noActivate);
  // Loads the common controls and adds a tool per cell with the cell's text now.
  void AddTooltips();
  // Places and words cell `cell`'s tool as the cell is described now.
  void UpdateTool(int cell, bool moved);
  [[nodiscard]] AccessibleClockWindow Describe() const override;
  [[nodiscard]] int CellAt(PixelPoint inWindow) const override;
  void PressLater(int cell) override;

  PlatformEvents& events_;
  std::unique_ptr<Pictures> pictures_;
  // Each cell as the face model last described it.
  std::array<FaceCellView, kCellCount> cells_{};
  MemoryDc pictureDc_;
  WindowHandle tooltip_;
  HINSTANCE instance_;
  bool tooltipsAsked_ = false;
  // The core holds the pointer (a press lasts).
  bool holding_ = false;
  bool moving_ = false;
  // Between TakeFocus and the activation leaving: the window keeps it.
  bool takesFocus_ = false;
  HWND focusReturn_ = nullptr;
  int ring_ = -1;
  // Last, so it is disconnected first: no client reaches a window that is going.
  AccessibleServer<FaceAccessible> accessible_;
};

}  // namespace tavorin::win32
