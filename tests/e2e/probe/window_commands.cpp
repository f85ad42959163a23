/*
 * Finds a top-level window by class name, then reports on it, counts its process's GUI objects or
 * sends it a message. The commands that take a class resolve it through FindTopLevel, so they
 * agree on which of several windows is meant; GuiCommand also accepts a pid, and TimeChangeCommand
 * broadcasts instead. Results go out as key=value lines, and a window that is not found gives
 * found=0 with status 0, so callers must read the output and not just the status.
 */
#include "window_commands.h"

#include <cwctype>
#include <optional>
#include <string>
#include <vector>

#include "gdi_handle_table.h"
#include "owned_windows.h"
#include "probe_output.h"
#include "unique_handle.h"

namespace probe {

namespace {

std::vector<HWND> TopLevelWindowsOfClass(const std::wstring& windowClass) {
  struct Search {
    const std::wstring* windowClass;
    std::vector<HWND> found;
  } search{&windowClass, {}};
  // The callback has no captures, as a C callback requires, so the search travels in the LPARAM.
  // EnumWindows goes from the top of the Z order down, and `found` keeps that order.
  EnumWindows(
      [](HWND hwnd, LPARAM param) -> BOOL {
        auto* s = reinterpret_cast<Search*>(param);
        wchar_t name[256] = {};
        GetClassNameW(hwnd, name, 256);
        if (_wcsicmp(name, s->windowClass->c_str()) == 0) {
          s->found.push_back(hwnd);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

std::wstring TitleOf(HWND hwnd) {
  wchar_t title[512] = {};
  // Cross-process WM_GETTEXT would block on a hung window; this reads the stored title.
  InternalGetWindowText(hwnd, title, 512);
  return title;
}

// Returns 0 both when the window names no icon and when it fails to answer within 2 seconds.
unsigned long long IconOf(HWND hwnd, WPARAM kind) {
  DWORD_PTR icon = 0;
  SendMessageTimeoutW(hwnd, WM_GETICON, kind, 0, SMTO_ABORTIFHUNG, 2000, &icon);
  return icon;
}

void PutRect(const RECT& rect) {
  Put("left", rect.left);
  Put("top", rect.top);
  Put("right", rect.right);
  Put("bottom", rect.bottom);
}

// The first character decides: "1234" is taken as a pid, "Shell_TrayWnd" as a class. The result is
// null when no window matches, with `pid` left as it was, or when the process cannot be opened.
UniqueHandle OpenOwningProcess(const std::wstring& classOrPid, DWORD& pid) {
  const bool numeric = !classOrPid.empty() && std::iswdigit(classOrPid[0]);
  if (numeric) {
    pid = static_cast<DWORD>(std::stoul(classOrPid));
  } else {
    HWND hwnd = FindTopLevel(classOrPid);
    if (hwnd == nullptr) {
      return nullptr;
    }
    GetWindowThreadProcessId(hwnd, &pid);
  }
  return UniqueHandle(OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, pid));
}

}  // namespace

HWND FindTopLevel(const std::wstring& windowClass) {
  const std::vector<HWND> windows = TopLevelWindowsOfClass(windowClass);
  for (HWND hwnd : windows) {
    if (IsWindowVisible(hwnd)) {
      return hwnd;
    }
  }
  return windows.empty() ? nullptr : windows.front();
}

// Prints `count` for all windows of the class, hidden ones included, while the other lines
// describe the single window FindTopLevel picks.
int WindowCommand(const std::wstring& windowClass) {
  const std::vector<HWND> windows = TopLevelWindowsOfClass(windowClass);
  HWND hwnd = FindTopLevel(windowClass);
  Put("found", hwnd != nullptr ? 1 : 0);
  Put("count", static_cast<long long>(windows.size()));
  if (hwnd == nullptr) {
    return 0;
  }
  DWORD pid = 0;
  const DWORD tid = GetWindowThreadProcessId(hwnd, &pid);
  // GetWindowLongW returns a signed LONG. Without the cast to DWORD a style with WS_POPUP set,
  // 0x80000000, would be sign-extended on its way to PutHex and print as 0xffffffff80000000.
  const auto style = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE));
  const auto exStyle = static_cast<DWORD>(GetWindowLongW(hwnd, GWL_EXSTYLE));
  HWND owner = GetWindow(hwnd, GW_OWNER);
  const bool visible = IsWindowVisible(hwnd) != FALSE;

  PutHex("hwnd", reinterpret_cast<ULONG_PTR>(hwnd));
  Put("pid", pid);
  Put("tid", tid);
  Put("visible", visible ? 1 : 0);
  PutHex("style", style);
  PutHex("exstyle", exStyle);
  RECT rect{};
  GetWindowRect(hwnd, &rect);
  PutRect(rect);
  RECT client{};
  GetClientRect(hwnd, &client);
  POINT origin{0, 0};
  // GetClientRect always starts at 0,0, so the client area's place on the screen comes from
  // mapping that origin. With a window at left 100 and an 8 pixel border, client_left is 108.
  ClientToScreen(hwnd, &origin);
  Put("client_width", client.right - client.left);
  Put("client_height", client.bottom - client.top);
  Put("client_left", origin.x);
  Put("client_top", origin.y);
  Put("title", ToUtf8(TitleOf(hwnd)));
  PutHex("owner", reinterpret_cast<ULONG_PTR>(owner));
  // The shell's rule for a task-bar button: a visible, unowned window that is
  // not a tool window, or any window that asks for one with WS_EX_APPWINDOW.
  const bool taskbar = visible && (((exStyle & WS_EX_APPWINDOW) != 0) ||
                                   (owner == nullptr && (exStyle & WS_EX_TOOLWINDOW) == 0));
  Put("taskbar", taskbar ? 1 : 0);
  // Windows answers these for any process; Wine 8 only within the window's own
  // (it cannot pass WM_GETICON between processes), so under Wine they read 0.
  PutHex("icon_big", IconOf(hwnd, ICON_BIG));
  PutHex("icon_small", IconOf(hwnd, ICON_SMALL));
  PutHex("class_icon", GetClassLongPtrW(hwnd, GCLP_HICON));
  PutHex("class_icon_small", GetClassLongPtrW(hwnd, GCLP_HICONSM));
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  // Succeeds only for a window set up with SetLayeredWindowAttributes. One drawn through
  // UpdateLayeredWindow alone prints layered=0 although it has WS_EX_LAYERED.
  const bool layered = GetLayeredWindowAttributes(hwnd, &key, &alpha, &flags) != FALSE;
  Put("layered", layered ? 1 : 0);
  if (layered) {
    PutHex("layered_key", key);
    Put("layered_alpha", alpha);
    PutHex("layered_flags", flags);
  }
  return 0;
}

int GuiCommand(const std::wstring& classOrPid) {
  DWORD pid = 0;
  const UniqueHandle process = OpenOwningProcess(classOrPid, pid);
  Put("found", process != nullptr ? 1 : 0);
  if (process == nullptr) {
    Put("error", GetLastError());
    return 0;
  }
  Put("pid", pid);
  // Wine 8 has GetGuiResources as a stub (0, with error 120, not implemented);
  // there the GDI handle table and the windows the process owns stand in.
  SetLastError(ERROR_SUCCESS);
  const DWORD gdi = GetGuiResources(process.get(), GR_GDIOBJECTS);
  const DWORD user = GetGuiResources(process.get(), GR_USEROBJECTS);
  // Any count above 0 is taken as it is. A count of 0 is also printed unless the error says the
  // call is not implemented: 0 with error 0 gives gdi=0 from GetGuiResources.
  if (gdi != 0 || GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) {
    Put("gdi", gdi);
    Put("user", user);
    Put("source", "GetGuiResources");
  } else if (const std::optional<DWORD> handles = CountGdiHandles(process.get())) {
    Put("gdi", *handles);
    Put("user", CountOwnedWindows(pid));
    Put("source", "wine-handle-table+windows");
  } else {
    Put("error", "the GDI handle table cannot be read");
    return 2;
  }
  return 0;
}

// Unlike the window commands, this one reports failure in its status too: 1 when the broadcast
// fails. In a broadcast the 5000 ms limit applies to each window, so the whole call may take
// longer.
int TimeChangeCommand() {
  DWORD_PTR result = 0;
  const LRESULT sent = SendMessageTimeoutW(HWND_BROADCAST, WM_TIMECHANGE, 0, 0,
                                           SMTO_ABORTIFHUNG | SMTO_NORMAL, 5000, &result);
  Put("sent", sent != 0 ? 1 : 0);
  return sent != 0 ? 0 : 1;
}

int CloseCommand(const std::wstring& windowClass) {
  HWND hwnd = FindTopLevel(windowClass);
  Put("found", hwnd != nullptr ? 1 : 0);
  if (hwnd == nullptr) {
    return 0;
  }
  // Posted, not sent: the command returns before the window handles WM_CLOSE, so posted=1 says
  // only that the message was queued.
  Put("posted", PostMessageW(hwnd, WM_CLOSE, 0, 0) ? 1 : 0);
  return 0;
}

int EndSessionCommand(const std::wstring& windowClass) {
  HWND hwnd = FindTopLevel(windowClass);
  Put("found", hwnd != nullptr ? 1 : 0);
  if (hwnd == nullptr) {
    return 0;
  }
  DWORD_PTR mayEnd = 0;
  const LRESULT asked = SendMessageTimeoutW(hwnd, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF,
                                            SMTO_ABORTIFHUNG | SMTO_NORMAL, 5000, &mayEnd);
  // asked=1 needs both an answer in time and a nonzero reply; a refusal and a timeout both print
  // 0. WM_ENDSESSION follows in either case.
  Put("asked", asked != 0 && mayEnd != 0 ? 1 : 0);
  // The clock ends inside it: no answer is to be had.
  SendMessageTimeoutW(hwnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG | SMTO_NORMAL,
                      5000, nullptr);
  return 0;
}

}  // namespace probe
