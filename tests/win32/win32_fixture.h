// The real Win32 platform with both window objects, as the program builds them.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "clock_window/main_frm.h"
#include "help_window/about_frm.h"
#include "platform/win32/registry.h"
#include "platform/win32/win32_platform.h"

namespace tavorin::win32 {

class Win32Fixture : public ::testing::Test {
 protected:
  Win32Platform platform{GetModuleHandleW(nullptr)};
  MainFrm main{platform, about};
  AboutFrm about{platform, main};

  void SetUp() override {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Tavorin");
    platform.CreateWindows(main, about);
  }

  // Dispatches messages until `done` holds or the deadline passes.
  static bool PumpUntil(const std::function<bool()>& done,
                        std::chrono::milliseconds deadline = std::chrono::seconds(5)) {
    const auto end = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) {
        return false;
      }
      MSG message{};
      while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
      Sleep(5);
    }
    return true;
  }
  static void PumpFor(std::chrono::milliseconds time) {
    PumpUntil([] { return false; }, time);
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
