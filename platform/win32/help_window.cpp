#include "platform/win32/help_window.h"

#include <array>
#include <utility>

#include "core/focus_ring.h"
#include "core/help_layout.h"
#include "pictures/scaled_help.h"
#include "platform/win32/common_controls.h"
#include "platform/win32/dpi.h"
#include "platform/win32/fatal.h"
#include "platform/win32/text.h"

namespace tavorin::win32 {

namespace {

constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;  // fixed, close box only
constexpr int kBoxId = 101;
constexpr int kLabelId = 102;
constexpr int kPictureId = 103;
// What Enter presses where the focus is on no push button: the core says which.
constexpr int kEnterId = 104;
constexpr COLORREF kRingColour =
    RGB(kFocusRingColour.red, kFocusRingColour.green, kFocusRingColour.blue);
constexpr int kRingWidth = kHelpRingWidth;

// The control's place in its parent's client area, widened by the ring.
RECT RingArea(HWND control) {
  RECT area{};
  GetWindowRect(control, &area);
  MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&area), 2);
  InflateRect(&area, kRingWidth, kRingWidth);
  return area;
}

// The desktop's message font, sized for a window shown at `dpi`: the system reports it
// for the system's own dots per inch.
FontHandle MessageFont(UINT dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0) == 0) {
    return FontHandle();
  }
  LOGFONTW font = metrics.lfMessageFont;
  font.lfHeight = MulDiv(font.lfHeight, static_cast<int>(dpi), static_cast<int>(SystemDpi()));
  return FontHandle(CreateFontIndirectW(&font));
}

}  // namespace

HelpWindow::HelpWindow(HINSTANCE instance, PlatformEvents& events)
    : events_(events), pictures_(std::make_unique<Pictures>(ScaleForDpi(SystemDpi()))) {
  const pictures::HelpPlaces places = pictures::HelpLayoutAt(pictures_->Scale());
  const pictures::FrameMargins frame = Frame(places.clientWidth, places.clientHeight);
  const pictures::PixelPlace client = pictures::CentredWithFrame(
      {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}, places.clientWidth,
      places.clientHeight, frame);
  Create(WindowClass{kHelpWindowClass, instance, pictures_->Icon(), pictures_->SmallIcon()},
         WindowLook{0, Widen(kHelpTitle).c_str(), kStyle, client.left - frame.left,
                    client.top - frame.top, frame.left + client.width + frame.right,
                    frame.top + client.height + frame.bottom},
         L"the help window could not be created");
  CreateControls(instance);
  ApplyScale(ScaleForDpi(WindowDpi(Handle())), WindowDpi(Handle()));
}

pictures::FrameMargins HelpWindow::Frame(int width, int height) {
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, kStyle, FALSE, 0);
  return {-frame.left, -frame.top, frame.right - width, frame.bottom - height};
}

HWND HelpWindow::Control(HelpTabStop stop) const {
  return stop == HelpTabStop::Box ? box_ : close_;
}

void HelpWindow::ApplyScale(pictures::Scale scale, UINT dpi) {
  if (pictures_->Scale() != scale) {
    pictures_ = std::make_unique<Pictures>(scale);
  }
  HWND window = Handle();
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(pictures_->Icon()));
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(pictures_->SmallIcon()));
  FontHandle font = MessageFont(dpi);
  // The box is the design's place itself: the control draws its square within it.
  const pictures::HelpPlaces places = pictures::HelpLayoutAt(scale);
  const std::array<std::pair<HWND, pictures::PixelPlace>, 4> controls{{{picture_, places.picture},
                                                                       {label_, places.label},
                                                                       {box_, places.box},
                                                                       {close_, places.close}}};
  for (const auto& [control, place] : controls) {
    SetWindowPos(control, nullptr, place.left, place.top, place.width, place.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    if (font) {
      SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
    }
  }
  font_ = std::move(font);  // the controls have the new one: the old one may go
  if (opened_) {
    ShowPicture();
  }
  const pictures::FrameMargins frame = Frame(places.clientWidth, places.clientHeight);
  SetWindowPos(window, nullptr, 0, 0, frame.left + places.clientWidth + frame.right,
               frame.top + places.clientHeight + frame.bottom,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(window, nullptr, TRUE);
}

HelpWindow::~HelpWindow() { Destroy(); }

void HelpWindow::CreateControls(HINSTANCE instance) {
  // The buttons are the manifest's themed ones, and their hooks come from the library.
  LoadCommonControls();
  HWND window = Handle();
  // Placed at 100 %; ApplyScale places them for the window's scale.
  const auto child = [&](const wchar_t* windowClass, std::string_view text, DWORD style,
                         const DesignRect& place, int id) {
    HWND control = CreateWindowExW(
        0, windowClass, text.empty() ? nullptr : Widen(text).c_str(), WS_CHILD | WS_VISIBLE | style,
        place.left, place.top, place.width, place.height, window,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    if (control == nullptr) {
      Fail(L"the help window's controls could not be created");
    }
    return control;
  };
  // Created in the tab order the core gives (Show puts them in it): Close, the box.
  close_ = child(L"BUTTON", kHelpCloseText, WS_TABSTOP | BS_DEFPUSHBUTTON, kHelpClosePlace, IDOK);
  box_ = child(L"BUTTON", kHelpBoxText, WS_TABSTOP | BS_AUTOCHECKBOX, kHelpBoxPlace, kBoxId);
  // SS_NOTIFY: a click on the caption turns the box over, as on any dialog's check box.
  label_ = child(L"STATIC", kHelpLabelText, SS_CENTER | SS_NOPREFIX | SS_NOTIFY, kHelpLabelPlace,
                 kLabelId);
  // The picture is drawn, not stretched: the control keeps the bitmap's own size.
  picture_ = child(L"STATIC", {}, SS_BITMAP, kHelpPicturePlace, kPictureId);
  AnnounceControls();
}

void HelpWindow::AnnounceControls() {
  const std::array<std::pair<HWND, HelpControl>, 3> controls{{{picture_, HelpControl::kPicture},
                                                              {box_, HelpControl::kBox},
                                                              {close_, HelpControl::kClose}}};
  for (const auto& [control, which] : controls) {
    AddWindowSubclass(control, &HelpWindow::ControlProcedure, static_cast<UINT_PTR>(which),
                      reinterpret_cast<DWORD_PTR>(this));
  }
}

LRESULT CALLBACK HelpWindow::ControlProcedure(HWND control, UINT message, WPARAM wParam,
                                              LPARAM lParam, UINT_PTR which, DWORD_PTR self) {
  auto* help = reinterpret_cast<HelpWindow*>(self);
  if (message == WM_SETFOCUS || message == WM_KILLFOCUS) {
    // Tab moved it here: from now on a keyboard user is at work.
    if (message == WM_SETFOCUS && GetKeyState(VK_TAB) < 0) {
      help->ringsShown_ = true;
    }
    help->RingFocusChanged(message == WM_SETFOCUS ? control : nullptr);
  }
  if (message == WM_GETOBJECT && AsksForClient(lParam)) {
    const auto kind = static_cast<HelpControl>(which);
    return help->accessible_.at(which).Answer(
        wParam, [&] { return HelpControlAccessible::Create(control, kind, help->events_); });
  }
  if (message == WM_NCDESTROY) {
    DropWindowSubclass(control, &HelpWindow::ControlProcedure, which);
  }
  return NextSubclassProcedure(control, message, wParam, lParam);
}

LRESULT HelpWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      // Tab, Space and the focused button's Enter are the dialog manager's; the keys it
      // hands on are the core's to decide.
      if (LOWORD(wParam) == kBoxId && HIWORD(wParam) == BN_CLICKED) {
        events_.OnHelpCheckClick();
      } else if (LOWORD(wParam) == kLabelId &&
                 (HIWORD(wParam) == STN_CLICKED || HIWORD(wParam) == STN_DBLCLK)) {
        // As a click on the box: it turns over and the core hears the user's click. The
        // second click of a double click is a click too, as on the box itself.
        const bool checked = SendMessageW(box_, BM_GETCHECK, 0, 0) == BST_CHECKED;
        SendMessageW(box_, BM_SETCHECK, checked ? BST_UNCHECKED : BST_CHECKED, 0);
        events_.OnHelpCheckClick();
      } else if (LOWORD(wParam) == IDOK) {
        events_.OnHelpCloseClick();
      } else if (LOWORD(wParam) == kEnterId) {
        events_.OnHelpKey(HelpKey::Enter);
      } else if (LOWORD(wParam) == IDCANCEL) {
        events_.OnHelpKey(HelpKey::Escape);
      }
      return 0;
    case DM_GETDEFID:
      // Enter away from a push button comes back as this command.
      return MAKELRESULT(kEnterId, DC_HASDEFID);
    case WM_CTLCOLORSTATIC: {
      // The label and the box stand on the window's white.
      const auto dc = reinterpret_cast<HDC>(wParam);
      SetBkColor(dc, RGB(255, 255, 255));
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      return reinterpret_cast<LRESULT>(GetStockObject(WHITE_BRUSH));
    }
    case WM_CLOSE:
      events_.OnHelpCloseBox();
      return 0;
    case WM_PAINT:
      PaintRing();
      return 0;
    case WM_GETOBJECT:
      if (AsksForClient(lParam)) {
        const auto which = static_cast<std::size_t>(HelpControl::kWindow);
        return accessible_.at(which).Answer(wParam, [&] {
          return HelpControlAccessible::Create(Handle(), HelpControl::kWindow, events_);
        });
      }
      return DefWindowProcW(Handle(), message, wParam, lParam);
    case WM_DPICHANGED: {
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      ApplyScale(ScaleForDpi(LOWORD(wParam)), LOWORD(wParam));
      return 0;
    }
    default:
      return DefWindowProcW(Handle(), message, wParam, lParam);
  }
}

void HelpWindow::ShowPicture() {
  SendMessageW(picture_, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(pictures_->Help()));
}

void HelpWindow::RingFocusChanged(HWND control) {
  if (ringed_ != nullptr) {
    const RECT old = RingArea(ringed_);
    InvalidateRect(Handle(), &old, TRUE);
  }
  ringed_ = control;
  if (ringed_ != nullptr && ringsShown_) {
    const RECT area = RingArea(ringed_);
    InvalidateRect(Handle(), &area, TRUE);
  }
}

void HelpWindow::PaintRing() {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(Handle(), &paint);
  if (ringsShown_ && ringed_ != nullptr && GetFocus() == ringed_) {
    const BrushHandle ring(CreateSolidBrush(kRingColour));
    RECT area = RingArea(ringed_);
    for (int inset = 0; inset < kRingWidth; ++inset) {
      FrameRect(dc, &area, ring.Get());
      InflateRect(&area, -1, -1);
    }
  }
  EndPaint(Handle(), &paint);
}

void HelpWindow::Show(const HelpWindowView& view) {
  ringsShown_ = view.focusRingShown;
  if (!opened_) {
    opened_ = true;
    ShowPicture();
  }
  SendMessageW(box_, BM_SETCHECK, view.boxChecked ? BST_CHECKED : BST_UNCHECKED, 0);
  // The dialog manager tabs in the children's order.
  SetWindowPos(Control(view.focusOrder[1]), Control(view.focusOrder[0]), 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  if (view.defaultButton != defaultButton_) {
    defaultButton_ = view.defaultButton;
    SendMessageW(close_, BM_SETSTYLE,
                 defaultButton_ == HelpTabStop::Close ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
  }
  HWND window = Handle();
  ShowWindow(window, SW_SHOW);
  SetForegroundWindow(window);
  SetFocus(Control(view.firstFocus));
  // Already focused, it hears no WM_SETFOCUS: its ring follows the new view all the same.
  if (GetFocus() == box_ || GetFocus() == close_) {
    RingFocusChanged(GetFocus());
  }
}

void HelpWindow::Hide() { ShowWindow(Handle(), SW_HIDE); }

}  // namespace tavorin::win32
