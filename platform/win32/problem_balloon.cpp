#include "platform/win32/problem_balloon.h"

#include <commctrl.h>

#include "platform/win32/common_controls.h"
#include "platform/win32/text.h"

namespace tavorin::win32 {

namespace {

constexpr int kMaxWidth = 420;  // a few words a line, as a notification has them
// The balloon's one tool belongs to the balloon itself: none of the clock window's
// tools (one per face cell, by cell number) is taken for it.
constexpr UINT_PTR kToolId = 0;

}  // namespace

void ProblemBalloon::Tell(HINSTANCE instance, std::string_view text, POINT below, POINT above) {
  const bool showing = balloon_ && IsWindowVisible(balloon_.Get()) != FALSE;
  text_ = showing && !text_.empty() ? text_ + L"\r\n\r\n" + Widen(text) : Widen(text);
  if (!balloon_) {
    if (!LoadCommonControls()) {
      return;  // the standard error has the message still
    }
    // Unowned and top-most, as the face's tooltips: an owned popup would keep the
    // clock out of the top-most band.
    balloon_.Reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                                   WS_POPUP | TTS_BALLOON | TTS_NOPREFIX | TTS_CLOSE, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr,
                                   instance, nullptr));
    if (!balloon_) {
      return;  // the standard error has the message still
    }
    SendMessageW(balloon_.Get(), TTM_SETMAXTIPWIDTH, 0, kMaxWidth);
    SendMessageW(balloon_.Get(), TTM_SETTITLEW, TTI_WARNING, reinterpret_cast<LPARAM>(L"Tavorin"));
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
    tool.hwnd = balloon_.Get();
    tool.uId = kToolId;
    tool.lpszText = text_.data();
    SendMessageW(balloon_.Get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  }
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = balloon_.Get();
  tool.uId = kToolId;
  tool.lpszText = text_.data();
  SendMessageW(balloon_.Get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  // Over the face where the balloon would run off the work area's foot: hung from
  // `above`, it turns its stem down by itself.
  POINT at = below;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  const auto size = static_cast<DWORD>(
      SendMessageW(balloon_.Get(), TTM_GETBUBBLESIZE, 0, reinterpret_cast<LPARAM>(&tool)));
  if (GetMonitorInfoW(MonitorFromPoint(below, MONITOR_DEFAULTTONEAREST), &monitor) != 0 &&
      below.y + static_cast<LONG>(HIWORD(size)) > monitor.rcWork.bottom) {
    at = above;
  }
  SendMessageW(balloon_.Get(), TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
  SendMessageW(balloon_.Get(), TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

std::string RegistryReason(LSTATUS status) {
  wchar_t* words = nullptr;
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(status), 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
  std::wstring reason = length > 0 && words != nullptr ? std::wstring(words, length)
                                                       : L"error " + std::to_wstring(status);
  if (words != nullptr) {
    LocalFree(words);
  }
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' ||
                             reason.back() == L'.' || reason.back() == L' ')) {
    reason.pop_back();
  }
  if (!reason.empty() && reason.front() >= L'A' && reason.front() <= L'Z') {
    reason.front() = static_cast<wchar_t>(reason.front() - L'A' + L'a');
  }
  return Narrow(reason);
}

}  // namespace tavorin::win32
