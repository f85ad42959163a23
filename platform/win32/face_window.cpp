#include "platform/win32/face_window.h"

#include <windowsx.h>

#include <string>
#include <utility>

#include "core/focus_ring.h"
#include "pictures/scaled_face.h"
#include "platform/win32/common_controls.h"
#include "platform/win32/dpi.h"
#include "platform/win32/face_keys.h"
#include "platform/win32/fatal.h"
#include "platform/win32/text.h"

namespace tavorin::win32 {

namespace {

constexpr UINT_PTR TimerId(Timer timer) { return timer == Timer::FaceTick ? 1 : 2; }

PointerButtons Held(WPARAM wParam) {
  return PointerButtons{(wParam & MK_LBUTTON) != 0, (wParam & MK_RBUTTON) != 0,
                        (wParam & MK_MBUTTON) != 0};
}

PointerButton ButtonOf(UINT message) {
  switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      return PointerButton::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return PointerButton::Middle;
    default:
      return PointerButton::Left;
  }
}

// Posted to itself when it was activated.
constexpr UINT kGiveActivationBackMessage = WM_APP + 2;
// Posted to itself when an assistive client presses a hot spot (wParam: its cell).
constexpr UINT kAccessiblePressMessage = WM_APP + 3;
// Posted to itself when the face is first painted: the tooltips are made then.
constexpr UINT kAddTooltipsMessage = WM_APP + 4;
// The activation the keyboard route gave went elsewhere.
constexpr UINT kFocusLostMessage = WM_APP + 5;
constexpr COLORREF kRingColour =
    RGB(kFocusRingColour.red, kFocusRingColour.green, kFocusRingColour.blue);
constexpr int kRingWidth = kFaceRingWidth;

}  // namespace

UINT RevealMessage() {
  static const UINT message = RegisterWindowMessageW(L"Tavorin.RevealClock");
  return message;
}

FaceWindow::FaceWindow(HINSTANCE instance, PlatformEvents& events)
    : events_(events),
      pictures_(std::make_unique<Pictures>(ScaleForDpi(SystemDpi()))),
      pictureDc_(CreateCompatibleDC(nullptr)),
      instance_(instance) {
  if (!pictureDc_) {
    Fail(L"the clock face could not be drawn");
  }
  // A tool window has no task-bar button; the popup style has no border or title bar.
  const std::wstring title = Widen(kClockTitle);
  const pictures::Scale scale = pictures_->Scale();
  Create(WindowClass{kClockWindowClass, instance, pictures_->Icon(), pictures_->SmallIcon()},
         WindowLook{WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, title.c_str(), WS_POPUP, 0, 0,
                    pictures::ScaledClientWidth(scale), pictures::ScaledClientHeight(scale)},
         L"the clock window could not be created");
  HWND window = Handle();
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(pictures_->Icon()));
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(pictures_->SmallIcon()));
  // Created on the primary monitor; the window system knows its scale only now.
  const pictures::Scale shown = ScaleForDpi(WindowDpi(window));
  if (shown != scale) {
    ApplyScale(shown, nullptr);
  }
}

RECT FaceWindow::CellBoundsRect(int cell) const {
  const PixelRect& bounds = cells_.at(cell).bounds;
  return RECT{bounds.left, bounds.top, bounds.right, bounds.bottom};
}

void FaceWindow::ApplyScale(pictures::Scale scale, const RECT* suggested) {
  pictures_ = std::make_unique<Pictures>(scale);
  HWND window = Handle();
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(pictures_->Icon()));
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(pictures_->SmallIcon()));
  // The window system's suggested place keeps the window where the user sees it; the
  // size is the face's own at the new scale.
  RECT now{};
  GetWindowRect(window, &now);
  const RECT& place = suggested != nullptr ? *suggested : now;
  SetWindowPos(window, nullptr, place.left, place.top, pictures::ScaledClientWidth(scale),
               pictures::ScaledClientHeight(scale), SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window, nullptr, FALSE);
}

FaceWindow::~FaceWindow() { Destroy(); }

void FaceWindow::AddTooltips() {
  if (tooltip_) {
    return;
  }
  // Unowned: an owned popup keeps the window system from putting its owner into
  // the top-most band (seen under Wine), and a top-most tooltip needs no owner.
  HWND tip =
      LoadCommonControls()
          ? CreateWindowPatiently(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                  WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, instance_, nullptr)
          : nullptr;
  if (tip == nullptr) {
    Fail(L"the face's tooltips could not be created");
  }
  tooltip_.Reset(tip);
  for (int cell = 0; cell < kCellCount; ++cell) {
    std::wstring text = Widen(cells_.at(cell).tooltip);  // the control keeps its own copy
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = 0;  // relayed by hand: subclassing would cost a server round trip per message
    tool.hwnd = Handle();
    tool.uId = static_cast<UINT_PTR>(cell);
    tool.rect = CellBoundsRect(cell);
    tool.lpszText = text.data();
    SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
}

void FaceWindow::UpdateTool(int cell, bool moved) {
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = Handle();
  tool.uId = static_cast<UINT_PTR>(cell);
  if (moved) {
    tool.rect = CellBoundsRect(cell);
    SendMessageW(tooltip_.Get(), TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  std::wstring text = Widen(cells_.at(cell).tooltip);
  tool.lpszText = text.data();
  SendMessageW(tooltip_.Get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

LRESULT FaceWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  HWND window = Handle();
  if (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && tooltip_) {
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
      for (const Timer timer : {Timer::FaceTick, Timer::TimedHide}) {
        if (wParam == TimerId(timer)) {
          events_.OnTimerTick(timer);
        }
      }
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      events_.OnPointerPress(ButtonOf(message), PointerNow());
      return 0;
    case WM_MOUSEMOVE:
      events_.OnPointerMove(Held(wParam), PointerNow());
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      events_.OnPointerRelease(ButtonOf(message), PointerNow());
      return 0;
    case WM_GETOBJECT:
      if (AsksForClient(lParam)) {
        return accessible_.Answer(wParam, [&] { return FaceAccessible::Create(window, *this); });
      }
      return DefWindowProcW(window, message, wParam, lParam);
    case kFocusLostMessage:
      events_.OnKeyboardFocusLost();
      return 0;
    case kAccessiblePressMessage:
      events_.OnAccessibleAction(static_cast<int>(wParam));
      return 0;
    case kAddTooltipsMessage:
      AddTooltips();
      return 0;
    case WM_KEYDOWN:
      if (const auto key = FaceKeyOf(wParam, GetKeyState(VK_SHIFT) < 0)) {
        events_.OnFaceKey(*key);
        return 0;
      }
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_ACTIVATE:
      if (takesFocus_) {
        // Asked for by the user: kept, until it goes elsewhere.
        if (LOWORD(wParam) == WA_INACTIVE) {
          takesFocus_ = false;
          SetNoActivate(true);
          PostMessageW(window, kFocusLostMessage, 0, 0);
        }
        return 0;
      }
      // The clock never takes the activation (Wine gives it anyway: at a press, or when
      // the help window closes, and then remakes the clock's X window at its next move,
      // which drops the pointer in the middle of a drag). Given back once the activation
      // has run its course.
      if (LOWORD(wParam) != WA_INACTIVE) {
        PostMessageW(window, kGiveActivationBackMessage, 0, lParam);
      }
      return 0;
    case kGiveActivationBackMessage:
      // Not once the user asked for the clock: a give-back still queued would take it.
      if (!takesFocus_ && GetActiveWindow() == window) {
        HWND previous = reinterpret_cast<HWND>(lParam);
        const bool back = previous != nullptr && previous != window && IsWindowVisible(previous);
        SetActiveWindow(back ? previous : nullptr);
      }
      return 0;
    case WM_MOUSEACTIVATE:
      // A click on the face never takes the focus from the user's work (and an
      // activated clock would be remapped under Wine in the middle of a drag).
      return MA_NOACTIVATE;
    case WM_CANCELMODE:
      // The window system cancels the press (under Wine also when the clock moves or
      // changes band). The capture stays until the core has decided: a drag goes on.
      if (holding_) {
        events_.OnPointerLost();
        return 0;
      }
      return DefWindowProcW(window, message, wParam, lParam);
    case WM_CAPTURECHANGED:
      // Only a capture lost to another window counts; the window system may report
      // the clock taking over its own capture, and a move of the window may drop it.
      if (reinterpret_cast<HWND>(lParam) != window && !moving_ && holding_) {
        events_.OnPointerLost();
      }
      return 0;
    case WM_DPICHANGED: {
      const pictures::Scale scale = ScaleForDpi(LOWORD(wParam));
      ApplyScale(scale, reinterpret_cast<const RECT*>(lParam));
      // The face has a new size where it stands: it may no longer fit there.
      events_.OnDisplayChanged();
      return 0;
    }
    case WM_DISPLAYCHANGE:
      events_.OnDisplayChanged();
      return 0;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETWORKAREA) {
        events_.OnDisplayChanged();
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
      return TRUE;  // never hold up a logoff: WM_ENDSESSION saves what a drag changed
    case WM_ENDSESSION:
      if (wParam != 0) {
        events_.OnClockCloseRequested();
      }
      return 0;
    case WM_CLOSE:
      events_.OnClockCloseRequested();
      return 0;
    default:
      if (message == RevealMessage() && message != 0) {
        events_.OnRevealRequested();
        return 0;
      }
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

AccessibleClockWindow FaceWindow::Describe() const { return events_.DescribeClockWindow(); }

int FaceWindow::CellAt(PixelPoint inWindow) const { return events_.FaceCellAt(inWindow); }

void FaceWindow::PressLater(int cell) {
  PostMessageW(Handle(), kAccessiblePressMessage, static_cast<WPARAM>(cell), 0);
}

void FaceWindow::HoldPointer(bool hold) {
  holding_ = hold;
  HWND window = Handle();
  if (hold && GetCapture() != window) {
    SetCapture(window);
  } else if (!hold && GetCapture() == window) {
    ReleaseCapture();
  }
}

void FaceWindow::Paint() {
  PaintScope paint(Handle());
  const HDC dc = paint.Dc();
  const pictures::Scale scale = pictures_->Scale();
  const int faceWidth = pictures::ScaledFaceWidth(scale);
  const int faceHeight = pictures::ScaledFaceHeight(scale);
  RECT unused{};
  for (const FaceCellView& view : cells_) {
    const RECT cell = CellBoundsRect(view.cell);
    if (IntersectRect(&unused, &cell, &paint.Area()) == 0) {
      continue;
    }
    HBITMAP picture =
        view.glyph >= 0 ? pictures_->Glyph(view.glyph) : pictures_->Design(view.design);
    if (picture == nullptr) {
      FillRect(dc, &cell, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
      continue;
    }
    const PixelRect& part = view.pictureArea;
    const SelectedObject selected(pictureDc_.Get(), picture);
    BitBlt(dc, cell.left, cell.top, part.right - part.left, part.bottom - part.top,
           pictureDc_.Get(), part.left, part.top, SRCCOPY);
  }
  // The see-through rest of the window.
  const int clientWidth = pictures::ScaledClientWidth(scale);
  const int clientHeight = pictures::ScaledClientHeight(scale);
  const RECT right{faceWidth, 0, clientWidth, clientHeight};
  const RECT below{0, faceHeight, faceWidth, clientHeight};
  FillRect(dc, &right, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  FillRect(dc, &below, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  if (ring_ >= 0) {
    const BrushHandle ring(CreateSolidBrush(kRingColour));
    RECT cell = CellBoundsRect(ring_);
    for (int inset = 0; inset < kRingWidth; ++inset) {
      FrameRect(dc, &cell, ring.Get());
      InflateRect(&cell, -1, -1);
    }
  }
  if (!tooltipsAsked_) {
    // Only now: loading the common controls before would delay the face.
    tooltipsAsked_ = true;
    PostMessageW(Handle(), kAddTooltipsMessage, 0, 0);
  }
}

PointerPlace FaceWindow::PointerNow() const {
  // From the screen position and where the window stands now: a message's own client
  // coordinates can trail a window that a drag has just moved.
  const DWORD message = GetMessagePos();
  const POINT screen{GET_X_LPARAM(message), GET_Y_LPARAM(message)};
  POINT client = screen;
  ScreenToClient(Handle(), &client);
  return PointerPlace{PixelPoint{client.x, client.y}, PixelPoint{screen.x, screen.y}};
}

void FaceWindow::MakeSeeThrough() {
  HWND window = Handle();
  const LONG style = GetWindowLongA(window, GWL_EXSTYLE);
  SetWindowLongA(window, GWL_EXSTYLE, style | WS_EX_LAYERED);
  SetLayeredWindowAttributes(window, RGB(255, 255, 255), 0, LWA_COLORKEY);
}

void FaceWindow::UpdateFaceCells(const std::vector<FaceCellView>& changed) {
  for (const FaceCellView& view : changed) {
    const RECT before = CellBoundsRect(view.cell);
    const FaceCellView old = std::exchange(cells_.at(view.cell), view);
    const RECT after = CellBoundsRect(view.cell);
    InvalidateRect(Handle(), &before, FALSE);
    InvalidateRect(Handle(), &after, FALSE);
    const bool moved = EqualRect(&before, &after) == 0;
    if (tooltip_ && (moved || old.tooltip != view.tooltip)) {
      UpdateTool(view.cell, moved);  // else made with the cell's text and place then
    }
  }
}

void FaceWindow::SetTimerInterval(Timer timer, std::uint32_t milliseconds) {
  if (milliseconds == 0) {
    KillTimer(Handle(), TimerId(timer));
  } else {
    SetTimer(Handle(), TimerId(timer), milliseconds, nullptr);
  }
}

PixelPoint FaceWindow::WindowPosition() const {
  RECT rect{};
  GetWindowRect(Handle(), &rect);
  return PixelPoint{rect.left, rect.top};
}

void FaceWindow::MoveWindowTo(PixelPoint topLeft) {
  HWND window = Handle();
  // Moving a colour-keyed window can cost it the pointer capture (seen under Wine);
  // a drag in progress takes it back, or the rest of the drag would be lost.
  moving_ = true;
  SetWindowPos(window, nullptr, topLeft.x, topLeft.y, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  moving_ = false;
  if (holding_ && GetCapture() != window) {
    SetCapture(window);
  }
}

void FaceWindow::Show() {
  ShowWindow(Handle(), SW_SHOWNOACTIVATE);
  PaintNow();
}

void FaceWindow::PaintNow() {
  // Not when the loop next runs: at a start, writing the settings and applying start at
  // logon still come first, and the face would wait behind them.
  UpdateWindow(Handle());
}

void FaceWindow::TakeFocus() {
  HWND foreground = GetForegroundWindow();
  if (!takesFocus_) {
    focusReturn_ = foreground != Handle() ? foreground : nullptr;
  }
  takesFocus_ = true;
  // Activatable until the focus leaves (Wine keeps a no-activate window out of the
  // foreground); the second start allowed it (AllowSetForegroundWindow).
  SetNoActivate(false);
  SetForegroundWindow(Handle());
  SetFocus(Handle());
}

void FaceWindow::SetNoActivate(bool noActivate) {
  const LONG_PTR style = GetWindowLongPtrW(Handle(), GWL_EXSTYLE);
  SetWindowLongPtrW(Handle(), GWL_EXSTYLE,
                    noActivate ? (style | WS_EX_NOACTIVATE) : (style & ~WS_EX_NOACTIVATE));
}

void FaceWindow::GiveFocusBack() {
  takesFocus_ = false;
  SetNoActivate(true);
  HWND back = std::exchange(focusReturn_, nullptr);
  if (back != nullptr && IsWindow(back) != 0 && IsWindowVisible(back) != 0) {
    SetForegroundWindow(back);
  } else {
    SetActiveWindow(nullptr);
  }
}

void FaceWindow::ShowFocusRing(int cell) {
  const int before = std::exchange(ring_, cell);
  for (const int changed : {before, cell}) {
    if (changed >= 0) {
      const RECT area = CellBoundsRect(changed);
      InvalidateRect(Handle(), &area, FALSE);
    }
  }
  if (cell >= 0) {
    const AccessibleClockWindow described = Describe();
    for (std::size_t index = 0; index < described.buttons.size(); ++index) {
      if (described.buttons[index].cell == cell) {
        NotifyWinEvent(EVENT_OBJECT_FOCUS, Handle(), OBJID_CLIENT, static_cast<LONG>(index) + 1);
      }
    }
  }
}

void FaceWindow::Announce(const AccessibleNews& news) {
  switch (news.kind) {
    case AccessibleNews::Kind::Toggled: {
      const AccessibleClockWindow described = Describe();
      for (std::size_t index = 0; index < described.buttons.size(); ++index) {
        if (described.buttons[index].cell == news.cell) {
          NotifyWinEvent(EVENT_OBJECT_STATECHANGE, Handle(), OBJID_CLIENT,
                         static_cast<LONG>(index) + 1);
        }
      }
      break;
    }
    case AccessibleNews::Kind::DateOrderSwapped:
      NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, Handle(), OBJID_CLIENT, CHILDID_SELF);
      break;
    case AccessibleNews::Kind::Hidden:
    case AccessibleNews::Kind::Shown:
      // The window system says these itself (EVENT_OBJECT_HIDE, EVENT_OBJECT_SHOW).
      break;
  }
}

void FaceWindow::Hide() {
  if (GetCapture() == Handle()) {
    ReleaseCapture();  // a hidden window must not keep the pointer
  }
  ShowWindow(Handle(), SW_HIDE);
}

void FaceWindow::SetTopMostBand(bool topMost) {
  constexpr UINT kFlags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW;  // 0x53
  SetWindowPos(Handle(), topMost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, kFlags);
  PaintNow();
}

}  // namespace tavorin::win32
