// The real Win32 platform with both window objects, as the program builds them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "app/clock.h"
#include "platform/win32/registry.h"
#include "platform/win32/win32_platform.h"

namespace tavorin::win32 {

class Win32Fixture : public ::testing::Test {
 protected:
  Win32Platform platform{GetModuleHandleW(nullptr)};
  Clock clock{platform};
  MainFrm& main = clock.Main();
  AboutFrm& about = clock.About();

  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tavorin");
    platform.Open(clock);
  }

  // Dispatches every message already queued, and those that handling them queues.
  static void Drain() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }

  // Dispatches messages as they arrive until `done` holds or the deadline passes.
  static bool PumpUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds deadline = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    for (;;) {
      Drain();
      if (done()) {
        return true;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          end - std::chrono::steady_clock::now());
      if (left.count() <= 0) {
        return false;
      }
      MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left.count()), QS_ALLINPUT);
    }
  }

  static std::wstring Stored(const wchar_t* key) {
    std::wstring value;
    if (!ReadRegistryString(HKEY_CURRENT_USER, L"Software\\Tavorin\\Settings", key, value)) {
      return L"<missing>";
    }
    return value;
  }
  static LONG ExStyle(HWND window) { return GetWindowLongW(window, GWL_EXSTYLE); }
  static LONG Style(HWND window) { return GetWindowLongW(window, GWL_STYLE); }
  static std::wstring Title(HWND window) {
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return text;
  }
};

}  // namespace tavorin::win32
