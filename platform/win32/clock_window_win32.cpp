#include "platform/win32/clock_window_win32.h"

#include <windowsx.h>

#include <string>

#include "clock_window/main_frm.h"
#include "clock_window/pointer.h"
#include "platform/win32/fatal.h"
#include "platform/win32/resource_ids.h"
#include "platform/win32/text.h"

namespace tavorin::win32 {

namespace {

constexpr UINT_PTR TimerId(Timer timer) { return timer == Timer::Timer1 ? 1 : 2; }

RECT CellRect(int index) {
  const FaceCell& cell = CellByIndex(index);
  return RECT{cell.left, 0, cell.left + cell.width, kFaceHeight};
}

std::int16_t Buttons(WPARAM wParam) {
  std::int16_t buttons = 0;
  if ((wParam & MK_LBUTTON) != 0) buttons |= kLeftButton;
  if ((wParam & MK_RBUTTON) != 0) buttons |= kRightButton;
  if ((wParam & MK_MBUTTON) != 0) buttons |= kMiddleButton;
  return buttons;
}

std::int16_t ButtonOf(UINT message) {
  switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return kRightButton;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return kMiddleButton;
    default:
      return kLeftButton;
  }
}

std::int16_t ShiftState() {
  std::int16_t shift = 0;
  if (GetKeyState(VK_SHIFT) < 0) shift |= kShiftKey;
  if (GetKeyState(VK_CONTROL) < 0) shift |= kCtrlKey;
  if (GetKeyState(VK_MENU) < 0) shift |= kAltKey;
  return shift;
}

void RegisterClockClass(HINSTANCE instance, WNDPROC procedure, HICON icon, HICON smallIcon) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof(windowClass);
  // No CS_DBLCLKS: a quick second press is a press like any other.
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = icon;
  windowClass.hIconSm = smallIcon;
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = kClockWindowClass;
  if (RegisterClassExW(&windowClass) == 0 && GetLastError() != ERROR_CLASS_ALREADY_EXISTS) {
    Fail(L"the clock window class could not be registered");
  }
}

}  // namespace

ClockWindow::ClockWindow(HINSTANCE instance, const Pictures& pictures, MainFrm& main)
    : main_(main), pictureDc_(CreateCompatibleDC(nullptr)) {
  for (const FaceCell& cell : kFaceCells) {
    cellPicture_[cell.index] = pictures.Design(cell.picture);
  }
  RegisterClockClass(instance, &ClockWindow::Procedure, pictures.Icon(), pictures.SmallIcon());
  // A tool window has no task-bar button; the popup style has no border or title bar.
  const std::wstring title = Widen(kClockTitle);
  HWND window = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClockWindowClass,
                                title.c_str(), WS_POPUP, 0, 0, kClockClientWidth,
                                kClockClientHeight, nullptr, nullptr, instance, this);
  if (window == nullptr) {
    Fail(L"the clock window could not be created");
  }
  window_.Reset(window);
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(pictures.Icon()));
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(pictures.SmallIcon()));
  AddTooltips();
}

void ClockWindow::AddTooltips() {
  // Unowned: an owned popup keeps the window system from putting its owner into
  // the top-most band (seen under Wine), and a top-most tooltip needs no owner.
  HWND tip = CreateWindowExW(
      WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
      CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
      reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(window_.Get(), GWLP_HINSTANCE)), nullptr);
  if (tip == nullptr) {
    Fail(L"the face's tooltips could not be created");
  }
  tooltip_.Reset(tip);
  for (const FaceCell& cell : kFaceCells) {
    std::wstring text = Widen(cell.tooltip);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = 0;  // relayed by hand: subclassing would cost a server round trip per message
    tool.hwnd = window_.Get();
    tool.uId = static_cast<UINT_PTR>(cell.index);
    tool.rect = CellRect(cell.index);
    tool.lpszText = text.data();
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

LRESULT CALLBACK ClockWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<ClockWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr || self->window_.Get() == nullptr) {
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->Handle(message, wParam, lParam);
}

LRESULT ClockWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = window_.Get();
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) {
    MSG relayed{window, message, wParam, lParam, static_cast<DWORD>(GetMessageTime()), {}};
    SendMessageW(tooltip_.Get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
  }
  switch (message) {
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;  // the paint covers every pixel
    case WM_TIMER:
      if (wParam == TimerId(Timer::Timer1)) {
        main_.Timer1Tick();
      } else if (wParam == TimerId(Timer::Timer2)) {
        main_.Timer2Tick();
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      PointerDown(ButtonOf(message));
      return 0;
    case WM_MOUSEMOVE:
      PointerMove(wParam);
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      PointerUp(ButtonOf(message), wParam);
      return 0;
    case WM_MOUSEACTIVATE:
      // A click on the face never takes the focus from the user's work (and an
      // activated clock would be remapped under Wine in the middle of a drag).
      return MA_NOACTIVATE;
    case WM_CANCELMODE:
      // A drag survives a change of focus elsewhere (the window system sends this
      // one when the clock is moved under Wine); it ends when the button is let go.
      if (pressedCell_ >= 0) {
        return 0;
      }
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_CAPTURECHANGED:
      // Only a capture lost to another window ends the press; the window system
      // may report the clock taking over its own capture.
      if (reinterpret_cast<HWND>(lParam) != window && !moving_) {
        pressedCell_ = -1;
      }
      return 0;
    case WM_TIMECHANGE:
      main_.TimeChanged();
      return 0;
    case WM_POWERBROADCAST:
      if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) {
        main_.TimeChanged();
      }
      return TRUE;
    case WM_QUERYENDSESSION:
      return TRUE;  // everything is saved already: never hold up a logoff
    case WM_ENDSESSION:
      if (wParam != 0) {
        main_.QueryClose();
      }
      return 0;
    case WM_CLOSE:
      main_.QueryClose();
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void ClockWindow::Paint() {
  PaintScope paint(window_.Get());
  const HDC dc = paint.Dc();
  RECT unused{};
  for (int index = 0; index < kCellCount; ++index) {
    const RECT cell = CellRect(index);
    if (IntersectRect(&unused, &cell, &paint.Area()) == 0) {
      continue;
    }
    if (cellPicture_[index] == nullptr) {
      FillRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      continue;
    }
    const SelectedObject picture(pictureDc_.Get(), cellPicture_[index]);
    BitBlt(dc, cell.left, 0, cell.right - cell.left, kFaceHeight, pictureDc_.Get(), 0, 0, SRCCOPY);
  }
  // The see-through rest of the window.
  const RECT right{kFaceWidth, 0, kClockClientWidth, kClockClientHeight};
  const RECT below{0, kFaceHeight, kFaceWidth, kClockClientHeight};
  FillRect(dc, &right, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FillRect(dc, &below, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
}

std::optional<ClockWindow::CellPointer> ClockWindow::PointerAt() const {
  // From the screen position and where the window stands now: a message's own
  // client coordinates can trail a window that a drag has just moved.
  const DWORD screen = GetMessagePos();
  POINT point{GET_X_LPARAM(screen), GET_Y_LPARAM(screen)};
  ScreenToClient(window_.Get(), &point);
  const int x = point.x;
  const int y = point.y;
  // While a button is held, everything belongs to the pressed cell.
  const int cell = pressedCell_ >= 0 ? pressedCell_ : CellAt(x, y);
  if (cell < 0) {
    return std::nullopt;
  }
  return CellPointer{static_cast<std::int16_t>(cell), ShiftState(),
                     static_cast<float>((x - CellByIndex(cell).left) * kTwipsPerPixel),
                     static_cast<float>(y * kTwipsPerPixel)};
}

void ClockWindow::PointerDown(std::int16_t button) {
  const auto pointer = PointerAt();
  if (!pointer) {
    return;
  }
  if (pressedCell_ < 0) {
    // Moves and the release go to the pressed cell, even off the window: the drag needs it.
    SetCapture(window_.Get());
    pressedCell_ = pointer->cell;
  }
  main_.Image2MouseDown(pointer->cell, button, pointer->shift, pointer->x, pointer->y);
}

void ClockWindow::PointerMove(WPARAM wParam) {
  if (const auto pointer = PointerAt()) {
    main_.Image2MouseMove(pointer->cell, Buttons(wParam), pointer->shift, pointer->x, pointer->y);
  }
}

void ClockWindow::PointerUp(std::int16_t button, WPARAM wParam) {
  const auto pointer = PointerAt();
  if (!pointer) {
    return;
  }
  main_.Image2MouseUp(pointer->cell, button, pointer->shift, pointer->x, pointer->y);
  if (Buttons(wParam) == 0 && pressedCell_ >= 0) {
    ReleaseCapture();
    pressedCell_ = -1;
  }
}

void ClockWindow::MakeSeeThrough() {
  HWND window = window_.Get();
  const LONG style = GetWindowLongA(window, GWL_EXSTYLE);
  SetWindowLongA(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
  SetLayeredWindowAttributes(window, RGB(255, 255, 255), 0, LWA_COLORKEY);
}

void ClockWindow::SetCellPicture(int cell, HBITMAP picture) {
  cellPicture_.at(cell) = picture;
  const RECT area = CellRect(cell);
  InvalidateRect(window_.Get(), &area, FALSE);
}

void ClockWindow::SetCellTooltip(int cell, std::string_view text) {
  std::wstring wide = Widen(text);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = window_.Get();
  tool.uId = static_cast<UINT_PTR>(cell);
  tool.lpszText = wide.data();
  SendMessageW(tooltip_.Get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ClockWindow::SetTimerInterval(Timer timer, std::uint32_t milliseconds) {
  if (milliseconds == 0) {
    KillTimer(window_.Get(), TimerId(timer));
  } else {
    SetTimer(window_.Get(), TimerId(timer), milliseconds, nullptr);
  }
}

POINT ClockWindow::Position() const {
  RECT rect{};
  GetWindowRect(window_.Get(), &rect);
  return POINT{rect.left, rect.top};
}

void ClockWindow::MoveTo(int x, int y) {
  HWND window = window_.Get();
  // Moving a colour-keyed window can cost it the pointer capture (seen under Wine);
  // a drag in progress takes it back, or the rest of the drag would be lost.
  moving_ = true;
  SetWindowPos(window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  moving_ = false;
  if (pressedCell_ >= 0 && GetCapture() != window) {
    SetCapture(window);
  }
}

void ClockWindow::Show() { ShowWindow(window_.Get(), SW_SHOWNOACTIVATE); }

void ClockWindow::Hide() {
  if (GetCapture() == window_.Get()) {
    ReleaseCapture();  // a hidden window must not keep the pointer
  }
  ShowWindow(window_.Get(), SW_HIDE);
}

void ClockWindow::SetTopMostBand(bool topMost) {
  constexpr UINT kFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW;  // 0x53
  SetWindowPos(window_.Get(), topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, kFlags);
}

}  // namespace tavorin::win32
