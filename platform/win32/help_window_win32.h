// The help window on Windows: the annotated face picture, the show-at-start
// check box and Close, in a small fixed window with a task-bar button.
#pragma once

#include "platform/platform.h"
#include "platform/win32/pictures.h"
#include "platform/win32/raii.h"
#include "platform/win32/window_base.h"

namespace tavorin::win32 {

inline constexpr wchar_t kHelpWindowClass[] = L"TavorinAbout";

class HelpWindow final : public WindowBase {
 public:
  // Creates the window hidden, centred on the screen, its box ticked.
  HelpWindow(HINSTANCE instance, const Pictures& pictures, PlatformEvents& events);
  ~HelpWindow();

  void Show();
  void Hide();
  [[nodiscard]] bool Checked() const;
  void SetChecked(bool checked);

 private:
  LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void CreateControls(HINSTANCE instance);

  PlatformEvents& events_;
  BitmapHandle picture_;
  FontHandle font_;
  HWND image1_ = nullptr;  // controls are children: the window destroys them
  HWND label2_ = nullptr;
  HWND check1_ = nullptr;
  HWND command1_ = nullptr;
};

}  // namespace tavorin::win32
