// tavorin_wine_limits: the two things Wine 8 does that the keyboard route and the
// assistive events meet, shown on a bare window with none of the clock's code. Prints
// what it saw; run it under Wine on a display with or without a window manager.
//   1. ShowWindow hides and shows a window without EVENT_OBJECT_HIDE / EVENT_OBJECT_SHOW.
//   2. A tool popup, activated by SetForegroundWindow, loses the foreground at its next
//      SetWindowPos (a change of band), though it asks for no activation.
#include <windows.h>

#include <cstdio>

namespace {

int shows = 0;
int hides = 0;
HWND watched = nullptr;

void CALLBACK Heard(HWINEVENTHOOK /*hook*/, DWORD event, HWND window, LONG object, LONG /*child*/,
                    DWORD /*thread*/, DWORD /*time*/) {
  if (window != watched || object != OBJID_WINDOW) {
    return;
  }
  shows += event == EVENT_OBJECT_SHOW ? 1 : 0;
  hides += event == EVENT_OBJECT_HIDE ? 1 : 0;
}

void Pump(DWORD milliseconds) {
  const DWORD end = GetTickCount() + milliseconds;
  while (GetTickCount() < end) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
  }
}

const char* Foreground() { return GetForegroundWindow() == watched ? "the popup" : "elsewhere"; }

}  // namespace

int main() {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = L"WineLimitsPopup";
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  RegisterClassW(&windowClass);
  watched =
      CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, L"WineLimitsPopup", L"popup", WS_POPUP, 100,
                      100, 200, 40, nullptr, nullptr, windowClass.hInstance, nullptr);
  const HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_HIDE, nullptr, Heard,
                                             0, 0, WINEVENT_OUTOFCONTEXT);
  ShowWindow(watched, SW_SHOWNOACTIVATE);
  Pump(500);
  ShowWindow(watched, SW_HIDE);
  Pump(500);
  ShowWindow(watched, SW_SHOWNOACTIVATE);
  Pump(500);
  std::printf("shown, hidden, shown: EVENT_OBJECT_SHOW %d times, EVENT_OBJECT_HIDE %d times\n",
              shows, hides);

  SetForegroundWindow(watched);
  Pump(1000);
  std::printf("after SetForegroundWindow: the foreground is %s\n", Foreground());
  SetWindowPos(watched, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  Pump(1000);
  std::printf("after SetWindowPos(HWND_NOTOPMOST, SWP_NOACTIVATE): the foreground is %s\n",
              Foreground());
  UnhookWinEvent(hook);
  DestroyWindow(watched);
  return 0;
}
