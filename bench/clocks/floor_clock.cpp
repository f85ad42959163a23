// The floor of the benchmark: the least a Win32 clock can do. One small window that wakes once a
// second, just past the boundary, and draws the time as eight characters of text. Whatever the
// product costs beyond this is the price of its face.
#include <windows.h>

#include <cwchar>

namespace {

constexpr wchar_t kClassName[] = L"BenchFloorClock";
constexpr UINT_PTR kTickTimer = 1;
constexpr int kWidth = 90;
constexpr int kHeight = 20;

// Just past the next whole second, so that the tick always reads the new one.
UINT DelayToNextSecond() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  return 1000U - now.wMilliseconds + 1U;
}

void Paint(HWND window) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  SYSTEMTIME now{};
  GetLocalTime(&now);
  wchar_t text[16];
  const int length =
      std::swprintf(text, 16, L"%02u:%02u:%02u", now.wHour, now.wMinute, now.wSecond);
  TextOutW(dc, 4, 2, text, length);
  EndPaint(window, &paint);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      InvalidateRect(window, nullptr, TRUE);
      SetTimer(window, kTickTimer, DelayToNextSecond(), nullptr);
      return 0;
    case WM_PAINT:
      Paint(window);
      return 0;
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
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = Procedure;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kClassName;
  if (RegisterClassW(&windowClass) == 0) {
    return 1;
  }
  HWND window = CreateWindowExW(0, kClassName, L"floor", WS_POPUP | WS_VISIBLE, 0, 0, kWidth,
                                kHeight, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) {
    return 1;
  }
  SetTimer(window, kTickTimer, DelayToNextSecond(), nullptr);
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
