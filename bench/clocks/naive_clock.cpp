// A naive clock, written for the benchmark alone: the product's face in a see-through popup, with
// every cell looked up and repainted on a 1 ms timer, as such clocks are classically written. It
// shows what the product's refresh on the second boundary saves.
#include <windows.h>

#include "core/face_layout.h"
#include "naive_face.h"

namespace {

constexpr wchar_t kClassName[] = L"BenchNaiveClock";
constexpr UINT_PTR kRefreshTimer = 1;
constexpr UINT kRefreshMs = 1;

NaiveFace* face = nullptr;

void Paint(HWND window) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  face->DrawAll(dc);
  const RECT right{tavorin::kFaceWidth, 0, tavorin::kClockClientWidth, tavorin::kClockClientHeight};
  const RECT below{0, tavorin::kFaceHeight, tavorin::kFaceWidth, tavorin::kClockClientHeight};
  FillRect(dc, &right, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FillRect(dc, &below, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EndPaint(window, &paint);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER: {
      HDC dc = GetDC(window);
      face->DrawAll(dc);
      ReleaseDC(window, dc);
      return 0;
    }
    case WM_PAINT:
      Paint(window);
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*commandLine*/,
                    int /*show*/) {
  NaiveFace pictures(instance);
  if (!pictures.Loaded()) {
    return 1;
  }
  face = &pictures;
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kClassName;
  if (RegisterClassW(&windowClass) == 0) {
    return 1;
  }
  HWND window = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, kClassName, L"naive", WS_POPUP, 0,
                                0, tavorin::kClockClientWidth, tavorin::kClockClientHeight, nullptr,
                                nullptr, instance, nullptr);
  if (window == nullptr) {
    return 1;
  }
  SetLayeredWindowAttributes(window, RGB(255, 255, 255), 0, LWA_COLORKEY);
  SetTimer(window, kRefreshTimer, kRefreshMs, nullptr);
  ShowWindow(window, SW_SHOWNOACTIVATE);
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
