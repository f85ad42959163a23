#include "platform/win32/clock_window_win32.h"

#include <windowsx.h>

#include <string>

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

PointerButtons Held(WPARAM wParam) {
  return PointerButtons{(wParam & MK_LBUTTON) != 0, (wParam & MK_RBUTTON) != 0,
                        (wParam & MK_MBUTTON) != 0};
}

PointerButtons ButtonOf(UINT message) {
  switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return PointerButtons{.right = true};
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return PointerButtons{.middle = true};
    default:
      return PointerButtons{.left = true};
  }
}

bool AnyHeld(WPARAM wParam) { return (wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)) != 0; }

}  // namespace

ClockWindow::ClockWindow(HINSTANCE instance, const Pictures& pictures, PlatformEvents& events)
    : events_(events), pictureDc_(CreateCompatibleDC(nullptr)) {
  if (!pictureDc_) {
    Fail(L"the clock face could not be drawn");
  }
  for (const FaceCell& cell : kFaceCells) {
    cellPicture_[cell.index] = pictures.Design(cell.picture);
  }
  // A tool window has no task-bar button; the popup style has no border or title bar.
  const std::wstring title = Widen(kClockTitle);
  Create(WindowClass{kClockWindowClass, instance, pictures.Icon(), pictures.SmallIcon()},
         WindowSpec{WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, title.c_str(), WS_POPUP, 0, 0,
                    kClockClientWidth, kClockClientHeight},
         L"the clock window could not be created");
  HWND window = Handle();
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(pictures.Icon()));
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(pictures.SmallIcon()));
  AddTooltips(instance);
}

ClockWindow::~ClockWindow() { Destroy(); }

void ClockWindow::AddTooltips(HINSTANCE instance) {
  // Unowned: an owned popup keeps the window system from putting its owner into
  // the top-most band (seen under Wine), and a top-most tooltip needs no owner.
  HWND tip = CreateWindowPatiently(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, instance, nullptr);
  if (tip == nullptr) {
    Fail(L"the face's tooltips could not be created");
  }
  tooltip_.Reset(tip);
  for (const FaceCell& cell : kFaceCells) {
    std::wstring text = Widen(cell.tooltip);
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = 0;  // relayed by hand: subclassing would cost a server round trip per message
    tool.hwnd = Handle();
    tool.uId = static_cast<UINT_PTR>(cell.index);
    tool.rect = CellRect(cell.index);
    tool.lpszText = text.data();
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

LRESULT ClockWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = Handle();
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
        events_.OnTimerTick(Timer::Timer1);
      } else if (wParam == TimerId(Timer::Timer2)) {
        events_.OnTimerTick(Timer::Timer2);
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
      events_.OnTimeChanged();
      return 0;
    case WM_POWERBROADCAST:
      if (wParam == PBT_APMRESUMEAUTOMATIC || wParam == PBT_APMRESUMESUSPEND) {
        events_.OnTimeChanged();
      }
      return TRUE;
    case WM_QUERYENDSESSION:
      return TRUE;  // everything is saved already: never hold up a logoff
    case WM_ENDSESSION:
      if (wParam != 0) {
        events_.OnClockCloseRequested();
      }
      return 0;
    case WM_CLOSE:
      events_.OnClockCloseRequested();
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void ClockWindow::Paint() {
  PaintScope paint(Handle());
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
  ScreenToClient(Handle(), &point);
  const int x = point.x;
  const int y = point.y;
  // While a button is held, everything belongs to the pressed cell.
  const int cell = pressedCell_ >= 0 ? pressedCell_ : CellAt(x, y);
  if (cell < 0) {
    return std::nullopt;
  }
  return CellPointer{cell, PixelPoint{x - CellByIndex(cell).left, y}};
}

void ClockWindow::PointerDown(PointerButtons changed) {
  const auto pointer = PointerAt();
  if (!pointer) {
    return;
  }
  if (pressedCell_ < 0) {
    // Moves and the release go to the pressed cell, even off the window: the drag needs it.
    SetCapture(Handle());
    pressedCell_ = pointer->cell;
  }
  events_.OnPointerPress(pointer->cell, changed, pointer->inCell);
}

void ClockWindow::PointerMove(WPARAM wParam) {
  if (const auto pointer = PointerAt()) {
    events_.OnPointerMove(pointer->cell, Held(wParam), pointer->inCell);
  }
}

void ClockWindow::PointerUp(PointerButtons changed, WPARAM wParam) {
  const auto pointer = PointerAt();
  if (!pointer) {
    return;
  }
  events_.OnPointerRelease(pointer->cell, changed, pointer->inCell);
  if (!AnyHeld(wParam) && pressedCell_ >= 0) {
    ReleaseCapture();
    pressedCell_ = -1;
  }
}

void ClockWindow::MakeSeeThrough() {
  HWND window = Handle();
  const LONG style = GetWindowLongA(window, GWL_EXSTYLE);
  SetWindowLongA(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
  SetLayeredWindowAttributes(window, RGB(255, 255, 255), 0, LWA_COLORKEY);
}

void ClockWindow::SetCellPicture(int cell, HBITMAP picture) {
  cellPicture_.at(cell) = picture;
  const RECT area = CellRect(cell);
  InvalidateRect(Handle(), &area, FALSE);
}

void ClockWindow::SetCellTooltip(int cell, std::string_view text) {
  std::wstring wide = Widen(text);
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = Handle();
  tool.uId = static_cast<UINT_PTR>(cell);
  tool.lpszText = wide.data();
  SendMessageW(tooltip_.Get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void ClockWindow::SetTimerInterval(Timer timer, std::uint32_t milliseconds) {
  if (milliseconds == 0) {
    KillTimer(Handle(), TimerId(timer));
  } else {
    SetTimer(Handle(), TimerId(timer), milliseconds, nullptr);
  }
}

PixelPoint ClockWindow::Position() const {
  RECT rect{};
  GetWindowRect(Handle(), &rect);
  return PixelPoint{rect.left, rect.top};
}

void ClockWindow::MoveTo(PixelPoint topLeft) {
  HWND window = Handle();
  // Moving a colour-keyed window can cost it the pointer capture (seen under Wine);
  // a drag in progress takes it back, or the rest of the drag would be lost.
  moving_ = true;
  SetWindowPos(window, nullptr, topLeft.x, topLeft.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  moving_ = false;
  if (pressedCell_ >= 0 && GetCapture() != window) {
    SetCapture(window);
  }
}

void ClockWindow::Show() { ShowWindow(Handle(), SW_SHOWNOACTIVATE); }

void ClockWindow::Hide() {
  if (GetCapture() == Handle()) {
    ReleaseCapture();  // a hidden window must not keep the pointer
  }
  ShowWindow(Handle(), SW_HIDE);
}

void ClockWindow::SetTopMostBand(bool topMost) {
  constexpr UINT kFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW;  // 0x53
  SetWindowPos(Handle(), topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, kFlags);
}

}  // namespace tavorin::win32
