// The help window on Windows: the annotated face picture, the show-at-start
// check box and Close, in a small fixed window with a task-bar button.
#pragma once

#include <array>
#include <memory>

#include "pictures/scaled_help.h"
#include "platform/platform.h"
#include "platform/win32/help_accessible.h"
#include "platform/win32/pictures.h"
#include "platform/win32/raii.h"
#include "platform/win32/window_base.h"

namespace tavorin::win32 {

inline constexpr wchar_t kHelpWindowClass[] = L"TavorinAbout";

class HelpWindow final : public WindowBase {
 public:
  // Creates the window hidden, centred on the screen, drawn for the display's scale.
  HelpWindow(HINSTANCE instance, PlatformEvents& events);
  ~HelpWindow();

  // As `view` says: the box's state (never reported as a click), the tab order, the
  // default button, the focus and whether its ring shows from the start.
  void Show(const HelpWindowView& view);
  void Hide();

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CreateControls(HINSTANCE instance);
  // Pictures, font, control places and client size for `scale`.
  void ApplyScale(pictures::Scale scale, UINT dpi);
  // Gives the picture control the help picture at the window's scale.
  void ShowPicture();
  // What the window's frame adds around a client area of `width` by `height`.
  [[nodiscard]] static pictures::FrameMargins Frame(int width, int height);
  [[nodiscard]] HWND Control(HelpTabStop stop) const;
  // The picture, box and Close answer assistive clients with the core's words.
  void AnnounceControls();
  // The focused control's ring comes or goes with the focus.
  void RingFocusChanged(HWND control);
  void PaintRing();
  static LRESULT CALLBACK ControlProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                           UINT_PTR which, DWORD_PTR self);

  PlatformEvents& events_;
  std::unique_ptr<Pictures> pictures_;
  FontHandle font_;
  HWND picture_ = nullptr;  // controls are children: the window destroys them
  HWND label_ = nullptr;
  HWND box_ = nullptr;
  HWND close_ = nullptr;
  HelpTabStop defaultButton_ = HelpTabStop::Close;
  // Shown once: the picture is drawn then, not with the window at start.
  bool opened_ = false;
  // A keyboard user's: the focused control shows a ring (Close's default frame looks the
  // same focused or not, and the box's own focus mark is a thin dotted line).
  bool ringsShown_ = false;
  HWND ringed_ = nullptr;
  // Last, so they are disconnected first; indexed by HelpControl.
  std::array<AccessibleServer<HelpControlAccessible>, 4> accessible_;
};

}  // namespace tavorin::win32
