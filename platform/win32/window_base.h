// One Win32 window driven by one C++ object. The object's address travels through
// WM_NCCREATE into the window's user data, where the shared window procedure finds
// it; the object is detached before its window is destroyed, so no message reaches
// an object that is half gone.
#pragma once

#include "platform/win32/windows_headers.h"

namespace tavorin::win32 {

// What a window class is made of besides its name and procedure.
struct WindowClass {
  const wchar_t* name;
  HINSTANCE instance;
  HICON icon;
  HICON smallIcon;
};

// Everything CreateWindowExW takes besides the class and the object.
struct WindowLook {
  DWORD exStyle;
  const wchar_t* title;
  DWORD style;
  int x;
  int y;
  int width;
  int height;
};

class WindowBase {
 public:
  WindowBase(const WindowBase&) = delete;
  WindowBase& operator=(const WindowBase&) = delete;

  [[nodiscard]] HWND Handle() const { return window_; }

 protected:
  WindowBase() = default;
  ~WindowBase();

  // Registers the class the first time; later calls find it and do nothing.
  static void Register(const WindowClass& windowClass);
  // Creates the window for this object. A refusal is retried a few times over about
  // a second and a half (a busy window system can refuse a new window for a moment);
  // only then does the program report the failure and end.
  void Create(const WindowClass& windowClass, const WindowLook& look, const wchar_t* what);
  // Detaches the object, then destroys the window. A derived class calls it first
  // in its destructor, while its own members are still whole.
  void Destroy();

  // Messages for the window, once it exists.
  virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
};

// CreateWindowExW, tried again after short waits while the window system refuses.
// Null when every try failed, with the last error of the last try.
HWND CreateWindowPatiently(DWORD exStyle, const wchar_t* className, const wchar_t* title,
                           DWORD style, int x, int y, int width, int height, HINSTANCE instance,
                           void* parameter);

}  // namespace tavorin::win32
