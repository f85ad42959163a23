/*
 * Ties each Win32 window to one C++ object and passes the window's messages to it. Creation
 * registers the class, makes the window with the object's address as its parameter, and stores the
 * handle only once that call has returned; the window procedure forwards a message only when the
 * handle matches. Destruction cuts both links before the window goes, so the messages sent
 * meanwhile get the default handling.
 */
#include "platform/win32/window_base.h"

#include <array>

#include "platform/win32/fatal.h"

namespace tavorin::win32 {

HWND CreateWindowPatiently(DWORD exStyle, const wchar_t* className, const wchar_t* title,
                           DWORD style, int x, int y, int width, int height, HINSTANCE instance,
                           void* parameter) {
  // Waits between tries, 1.55 s in all.
  constexpr std::array<DWORD, 5> kWaits{50, 100, 200, 400, 800};
  // Five waits separate at most six tries: attempt runs from 0 to 5, and at 5 the result is
  // returned even when null, so kWaits is not read past its end.
  for (std::size_t attempt = 0;; ++attempt) {
    HWND window = CreateWindowExW(exStyle, className, title, style, x, y, width, height, nullptr,
                                  nullptr, instance, parameter);
    if (window != nullptr || attempt == kWaits.size()) {
      return window;
    }
    const DWORD error = GetLastError();
    Sleep(kWaits[attempt]);
    SetLastError(error);
  }
}

WindowBase::~WindowBase() { Destroy(); }

void WindowBase::Register(const WindowClass& windowClass) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  // A class already registered under this name is kept as it is, with the icons it was first
  // given.
  if (GetClassInfoExW(windowClass.instance, windowClass.name, &existing) != 0) {
    return;
  }
  WNDCLASSEXW description{};
  description.cbSize = sizeof(description);
  // No CS_DBLCLKS: a quick second press is a press like any other.
  description.lpfnWndProc = &WindowBase::Procedure;
  description.hInstance = windowClass.instance;
  description.hIcon = windowClass.icon;
  description.hIconSm = windowClass.smallIcon;
  description.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  description.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  description.lpszClassName = windowClass.name;
  if (RegisterClassExW(&description) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    Fail(L"a window class could not be registered");
  }
}

void WindowBase::Create(const WindowClass& windowClass, const WindowLook& look,
                        const wchar_t* what) {
  Register(windowClass);
  // The object goes in as a WindowBase pointer, the same type Procedure casts the stored address
  // back to.
  HWND window =
      CreateWindowPatiently(look.exStyle, windowClass.name, look.title, look.style, look.x, look.y,
                            look.width, look.height, windowClass.instance, this);
  if (window == nullptr) {
    Fail(what);
  }
  window_ = window;
}

void WindowBase::Destroy() {
  if (window_ == nullptr) {
    return;
  }
  HWND window = window_;
  // Cleared before DestroyWindow, which sends WM_DESTROY and WM_NCDESTROY to the procedure before
  // it returns; a second call finds null and does nothing.
  window_ = nullptr;
  SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

LRESULT CALLBACK WindowBase::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<WindowBase*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // Until CreateWindowExW has returned, the object is still being built: the
  // messages of creation get the default handling.
  if (self == nullptr || self->window_ != window) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->OnMessage(message, wParam, lParam);
}

}  // namespace tavorin::win32
