/*
 * Puts up a window to take the focus, then prints accessibility events of other processes and
 * changes of the foreground window until the time is up. One thread does it all: its message loop
 * delivers both the hook's callbacks and the two timers, so nothing is reported before the loop
 * runs. The end timer posts the quit message, after which the hook, the window and COM are taken
 * down in the reverse order of their setup.
 */
#include "listen_command.h"

#include <windows.h>
// oleacc.h needs the types of windows.h first.
#include <oleacc.h>

#include <string>

#include "probe_output.h"

namespace probe {

namespace {

constexpr wchar_t kHolderClass[] = L"TavorinFocusHolder";
constexpr UINT_PTR kPollTimer = 1;
constexpr UINT_PTR kEndTimer = 2;

// Null is an ordinary input here, as there can be moments without a foreground window.
std::string ClassOf(HWND window) {
  wchar_t name[256] = {};
  if (window == nullptr || GetClassNameW(window, name, 256) == 0) {
    return "<none>";
  }
  return ToUtf8(name);
}

// The hook asks for the full range of events, so this switch decides which are printed; null means
// the event is ignored.
const char* EventName(DWORD event) {
  switch (event) {
    case EVENT_OBJECT_FOCUS:
      return "focus";
    case EVENT_OBJECT_STATECHANGE:
      return "state";
    case EVENT_OBJECT_NAMECHANGE:
      return "name";
    case EVENT_OBJECT_SHOW:
      return "show";
    case EVENT_OBJECT_HIDE:
      return "hide";
    default:
      return nullptr;
  }
}

// What the event's object says of itself now, as a screen reader asks on hearing it.
std::string Described(HWND window, LONG object, LONG child) {
  // The object is asked when the event is handled, not when it happened, so it may have changed or
  // gone by then. If it can't be had, the placeholders keep the line in the same shape.
  IAccessible* accessible = nullptr;
  VARIANT id;
  VariantInit(&id);
  if (FAILED(AccessibleObjectFromEvent(window, object, child, &accessible, &id)) ||
      accessible == nullptr) {
    return " role=-1 state=<none> name=<none>";
  }
  std::string text;
  VARIANT value;
  VariantInit(&value);
  const bool role = SUCCEEDED(accessible->get_accRole(id, &value)) && value.vt == VT_I4;
  text += " role=" + std::to_string(role ? value.lVal : -1);
  // Cleared before it is used again, because the next call overwrites the variant without freeing
  // what it holds.
  VariantClear(&value);
  const bool state = SUCCEEDED(accessible->get_accState(id, &value)) && value.vt == VT_I4;
  text += " state=" + (state ? Hex(static_cast<unsigned long>(value.lVal)) : "<none>");
  VariantClear(&value);
  BSTR name = nullptr;
  // The name stays last on the line: it can contain spaces, which would blur the start of a field
  // after it.
  text += " name=";
  if (SUCCEEDED(accessible->get_accName(id, &name)) && name != nullptr) {
    text += ToUtf8(std::wstring_view(name, SysStringLen(name)));
  }
  SysFreeString(name);
  VariantClear(&id);
  accessible->Release();
  return text;
}

void CALLBACK Heard(HWINEVENTHOOK /*hook*/, DWORD event, HWND window, LONG object, LONG child,
                    DWORD /*thread*/, DWORD /*time*/) {
  // Unwanted events are dropped before Described is reached, since that one calls into the other
  // process.
  const char* name = EventName(event);
  if (name == nullptr || window == nullptr) {
    return;
  }
  // Only windows' own objects: a caret or a cursor says nothing of the clock.
  if (object != OBJID_WINDOW && object != OBJID_CLIENT) {
    return;
  }
  PutLine(std::string("event=") + name + " class=" + ClassOf(window) +
          " object=" + std::to_string(object) + " child=" + std::to_string(child) +
          Described(window, object, child));
}

LRESULT CALLBACK HolderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Starts as null, so the first poll that finds a foreground window prints it; later polls print
  // only a change.
  static HWND shown = nullptr;
  if (message == WM_TIMER && wParam == kPollTimer) {
    // Polled as well as hooked: the foreground's change is what the test asserts.
    HWND foreground = GetForegroundWindow();
    if (foreground != shown) {
      shown = foreground;
      Put("foreground", foreground == window ? "holder" : ClassOf(foreground));
    }
    return 0;
  }
  if (message == WM_TIMER && wParam == kEndTimer) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int ListenCommand(int seconds) {
  if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {
    return 2;
  }
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = HolderProc;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.lpszClassName = kHolderClass;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  RegisterClassW(&windowClass);
  HWND holder =
      CreateWindowExW(0, kHolderClass, L"The user's work", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 500,
                      400, 240, 120, nullptr, nullptr, windowClass.hInstance, nullptr);
  if (holder == nullptr) {
    CoUninitialize();
    return 2;
  }
  SetForegroundWindow(holder);
  // Out of context, the callbacks arrive through this thread's message loop. Skipping the own
  // process keeps the holder's events out of the output.
  HWINEVENTHOOK hook = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, Heard, 0, 0,
                                       WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
  if (hook == nullptr) {
    DestroyWindow(holder);
    CoUninitialize();
    return 2;
  }
  SetTimer(holder, kPollTimer, 50, nullptr);
  SetTimer(holder, kEndTimer, static_cast<UINT>(seconds) * 1000, nullptr);
  // Printed after the hook and the timers are set, so whoever waits for this line knows that they
  // are in place.
  PutHex("holder", reinterpret_cast<unsigned long long>(holder));
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  UnhookWinEvent(hook);
  DestroyWindow(holder);
  CoUninitialize();
  return 0;
}

}  // namespace probe
