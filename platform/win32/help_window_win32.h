// The help window on Windows: the annotated face picture, the show-at-start
// check box and Close, in a small fixed window with a task-bar button.
#pragma once

#include <cstdint>

#include "platform/win32/pictures.h"
#include "platform/win32/raii.h"

namespace tavorin {
class AboutFrm;
}

namespace tavorin::win32 {

inline constexpr wchar_t kHelpWindowClass[] = L"TavorinAbout";

class HelpWindow {
 public:
  // Creates the window hidden, centred on the screen, its box ticked.
  HelpWindow(HINSTANCE instance, const Pictures& pictures, AboutFrm& about);
  HelpWindow(const HelpWindow&) = delete;
  HelpWindow& operator=(const HelpWindow&) = delete;

  [[nodiscard]] HWND Handle() const { return window_.Get(); }
  void Show();
  void Hide();
  [[nodiscard]] std::int16_t CheckState() const;
  void SetCheckState(std::int16_t state);

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void CreateControls(HINSTANCE instance);

  AboutFrm& about_;
  BitmapHandle picture_;
  FontHandle font_;
  WindowHandle window_;
  HWND image1_ = nullptr;  // controls are children: the window destroys them
  HWND label2_ = nullptr;
  HWND check1_ = nullptr;
  HWND command1_ = nullptr;
};

}  // namespace tavorin::win32
