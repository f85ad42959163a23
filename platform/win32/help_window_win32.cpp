#include "platform/win32/help_window_win32.h"

#include "help_window/about_frm.h"
#include "platform/win32/fatal.h"
#include "platform/win32/resource_ids.h"

namespace tavorin::win32 {

namespace {

constexpr int kClientWidth = 352;
constexpr int kClientHeight = 260;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;  // fixed, close box only
constexpr int kCheck1Id = 101;
constexpr int kLabel2Id = 102;
constexpr int kImage1Id = 103;

FontHandle MessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) == 0) {
    return FontHandle();
  }
  return FontHandle(CreateFontIndirectW(&metrics.lfMessageFont));
}

void RegisterHelpClass(HINSTANCE instance, WNDPROC procedure, const Pictures& pictures) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = pictures.Icon();
  windowClass.hIconSm = pictures.SmallIcon();
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kHelpWindowClass;
  if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    Fail(L"the help window class could not be registered");
  }
}

}  // namespace

HelpWindow::HelpWindow(HINSTANCE instance, const Pictures& pictures, AboutFrm& about)
    : about_(about), picture_(LoadBitmapResource(instance, IDB_HELP)), font_(MessageFont()) {
  RegisterHelpClass(instance, &HelpWindow::Procedure, pictures);
  RECT frame{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  HWND window = CreateWindowExW(0, kHelpWindowClass, L"About", kStyle, x, y, width, height, nullptr,
                                nullptr, instance, this);
  if (window == nullptr) {
    Fail(L"the help window could not be created");
  }
  window_.Reset(window);
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(pictures.Icon()));
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(pictures.SmallIcon()));
  CreateControls(instance);
}

void HelpWindow::CreateControls(HINSTANCE instance) {
  HWND window = window_.Get();
  const auto child = [&](const wchar_t* windowClass, const wchar_t* text, DWORD style, int x, int y,
                         int width, int height, int id) {
    HWND control = CreateWindowExW(
        0, windowClass, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (control == nullptr) {
      Fail(L"the help window's controls could not be created");
    }
    if (font_) {
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    }
    return control;
  };
  // Created in tab order: Close first (it has the focus), then the box, then the label.
  command1_ = child(L"BUTTON", L"Close", WS_TABSTOP | BS_DEFPUSHBUTTON, 147, 227, 77, 22, IDOK);
  check1_ = child(L"BUTTON", L"Check1", WS_TABSTOP | BS_AUTOCHECKBOX, 128, 232, 13, 13, kCheck1Id);
  label2_ = child(L"STATIC", L"    Show Help On Start Up", SS_CENTER | SS_NOPREFIX, 4, 197, 345, 16,
                  kLabel2Id);
  image1_ = child(L"STATIC", nullptr, SS_BITMAP, 0, 0, 352, 193, kImage1Id);
  SendMessageW(image1_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture_.Get()));
  SendMessageW(check1_, BM_SETCHECK, BST_CHECKED, 0);  // created ticked
}

LRESULT CALLBACK HelpWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<HelpWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr || self->window_.Get() == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->Handle(message, wParam, lParam);
}

LRESULT HelpWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kCheck1Id && HIWORD(wParam) == BN_CLICKED) {
        about_.Check1Click();
      } else if (LOWORD(wParam) == IDOK) {
        about_.Command1Click();
      } else if (LOWORD(wParam) == IDCANCEL) {
        about_.QueryClose();  // Esc, like the close box
      }
      return 0;
    case WM_CTLCOLORSTATIC: {
      // The label and the box stand on the window's white.
      const auto dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, RGB(255, 255, 255));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    case WM_CLOSE:
      about_.QueryClose();
      return 0;
    default:
      return DefWindowProcW(window_.Get(), message, wParam, lParam);
  }
}

void HelpWindow::Show() {
  HWND window = window_.Get();
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(command1_);
}

void HelpWindow::Hide() { ShowWindow(window_.Get(), SW_HIDE); }

std::int16_t HelpWindow::CheckState() const {
  return SendMessageW(check1_, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

void HelpWindow::SetCheckState(std::int16_t state) {
  SendMessageW(check1_, BM_SETCHECK, state != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace tavorin::win32
