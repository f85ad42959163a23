/*
 * Puts up a fixed-size window holding a picture, a caption, a check box and a default button, and
 * turns what the user does there into PlatformEvents calls. The constructor makes the window first
 * and its child controls second; their notifications come back through OnMessage, which only
 * reports them and leaves hiding to a call of Hide. The tick is kept in the check box control
 * itself, where Checked and SetChecked read and write it by message.
 */
#include "platform/win32/help_window_win32.h"

#include "platform/win32/fatal.h"
#include "platform/win32/resource_ids.h"

namespace tavorin::win32 {

namespace {

// The picture takes the full width and the top 193 rows; the button ends at 227 + 22 = 249, which
// leaves 11 below it.
constexpr int kClientWidth = 352;
constexpr int kClientHeight = 260;
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;  // fixed, close box only
// OnMessage tells the children apart by these, so they must stay clear of IDOK (1) and IDCANCEL
// (2), which it handles too.
constexpr int kCheck1Id = 101;
constexpr int kLabel2Id = 102;
constexpr int kImage1Id = 103;

// An empty handle on failure is allowed for: CreateControls then sends no WM_SETFONT and the
// controls keep their default font.
FontHandle MessageFont() {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) == 0) {
    return FontHandle();
  }
  return FontHandle(CreateFontIndirectW(&metrics.lfMessageFont));
}

}  // namespace

HelpWindow::HelpWindow(HINSTANCE instance, const Pictures& pictures, PlatformEvents& events)
    : events_(events), picture_(LoadBitmapResource(instance, IDB_HELP)), font_(MessageFont()) {
  // AdjustWindowRectEx moves left and top below zero, so the outer size is a difference: with 8
  // pixels of frame at each side, left is -8, right is 360 and the width 368.
  RECT frame{0, 0, kClientWidth, kClientHeight};
  AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  const int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  const int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  Create(WindowClass{kHelpWindowClass, instance, pictures.Icon(), pictures.SmallIcon()},
         WindowSpec{0, L"About", kStyle, x, y, width, height},
         L"the help window could not be created");
  HWND window = Handle();
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(pictures.Icon()));
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(pictures.SmallIcon()));
  CreateControls(instance);
}

// Called in the body, before the members are destructed, so that picture_ and font_ still exist
// while the window and its controls go.
HelpWindow::~HelpWindow() { Destroy(); }

void HelpWindow::CreateControls(HINSTANCE instance) {
  HWND window = Handle();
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
  // BS_AUTOCHECKBOX turns the tick over before BN_CLICKED is sent, so Checked already gives the
  // new state when OnHelpCheckClick runs.
  check1_ = child(L"BUTTON", L"Check1", WS_TABSTOP | BS_AUTOCHECKBOX, 128, 232, 13, 13, kCheck1Id);
  label2_ = child(L"STATIC", L"    Show Help On Start Up", SS_CENTER | SS_NOPREFIX, 4, 197, 345, 16,
                  kLabel2Id);
  image1_ = child(L"STATIC", nullptr, SS_BITMAP, 0, 0, 352, 193, kImage1Id);
  SendMessageW(image1_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture_.Get()));
  SendMessageW(check1_, BM_SETCHECK, BST_CHECKED, 0);  // created ticked
}

LRESULT HelpWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kCheck1Id && HIWORD(wParam) == BN_CLICKED) {
        events_.OnHelpCheckClick();
      } else if (LOWORD(wParam) == IDOK) {
        events_.OnHelpCloseClick();
      } else if (LOWORD(wParam) == IDCANCEL) {
        events_.OnHelpCloseBox();  // Esc, like the close box
      }
      return 0;
    case WM_CTLCOLORSTATIC: {
      // The label and the box stand on the window's white.
      const auto dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, RGB(255, 255, 255));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    // Not passed on to DefWindowProcW, which would destroy the window; Show could not bring it
    // back then.
    case WM_CLOSE:
      events_.OnHelpCloseBox();
      return 0;
    default:
      return DefWindowProcW(Handle(), message, wParam, lParam);
  }
}

void HelpWindow::Show() {
  HWND window = Handle();
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  // Set at each showing, so the focus returns to the button wherever it was when the window was
  // hidden.
  SetFocus(command1_);
}

void HelpWindow::Hide() { ShowWindow(Handle(), SW_HIDE); }

bool HelpWindow::Checked() const { return SendMessageW(check1_, BM_GETCHECK, 0, 0) == BST_CHECKED; }

// BM_SETCHECK sends no BN_CLICKED, so a change made here does not come back as OnHelpCheckClick.
void HelpWindow::SetChecked(bool checked) {
  SendMessageW(check1_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

}  // namespace tavorin::win32
