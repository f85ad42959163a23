// The native clock on a private Xvfb, with or without a window manager, its
// settings and autostart entry in a folder of the test's own; and the X server's
// view of its windows (properties, shape, pointer), read over a connection of
// the test's own.
#pragma once

#include <X11/Xlib.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/x_display.h"
#include "support/xvfb_display.h"

namespace tavorin::qt::testing {

struct SessionOptions {
  bool windowManager = false;  // openbox
  int dotsPerInch = 0;         // Xft.dpi; 0 leaves it unset (96)
  std::string storedSettings;  // the settings file before the start; empty: none
};

class NativeSession {
 public:
  explicit NativeSession(const SessionOptions& options);
  ~NativeSession();
  NativeSession(const NativeSession&) = delete;
  NativeSession& operator=(const NativeSession&) = delete;

  // Starts the clock and waits for its window; false when none came.
  bool StartClock();
  [[nodiscard]] bool ClockRunning();
  // Starts the program once more in the same session; its exit code, or nothing
  // when it is still running after `timeout`.
  std::optional<int> StartAnotherClock(std::chrono::milliseconds timeout);

  [[nodiscard]] Display* display() const { return display_; }
  support::XDisplay& pointer() { return *pointer_; }
  // The client window titled `name` (below a window manager's frame too), or 0.
  [[nodiscard]] Window ClientNamed(const std::string& name) const;
  [[nodiscard]] std::vector<std::string> AtomNames(Window window, const char* property) const;
  [[nodiscard]] bool Mapped(Window window) const;
  // The top-left corner of the client area on the screen.
  [[nodiscard]] std::optional<support::ScreenPoint> Position(Window window) const;
  // The window that has the keyboard focus: the X focus, or the window manager's
  // active window when the X focus is on a frame.
  [[nodiscard]] Window FocusedWindow() const;
  // Asks the window to close, as a window manager's close box does.
  void SendDeleteWindow(Window window) const;

  [[nodiscard]] std::filesystem::path SettingsFile() const;
  [[nodiscard]] std::map<std::string, std::string> StoredSettings() const;

 private:
  support::TempDir scratch_{"tavorin-qt-x11"};
  std::unique_ptr<support::XvfbDisplay> xvfb_;
  std::unique_ptr<support::ChildProcess> windowManager_;
  [[nodiscard]] support::Command ClockCommand(const std::string& log) const;

  std::unique_ptr<support::ChildProcess> clock_;
  std::unique_ptr<support::XDisplay> pointer_;
  Display* display_ = nullptr;
};

}  // namespace tavorin::qt::testing
