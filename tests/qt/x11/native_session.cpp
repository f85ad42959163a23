/*
 * Runs the clock program on an Xvfb display of its own, with openbox if asked for, and lets a test
 * inspect its windows and its stored settings. The constructor prepares the display, the
 * resolution, the window manager and the settings file; StartClock comes after it, so the program
 * meets all of them at its start. Window queries go through one Xlib connection, display_,
 * separate from the clock's own. Settings and logs live in the scratch folder, away from the
 * user's files.
 */
#include "tests/qt/x11/native_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <fstream>
#include <stdexcept>

#include "platform/qt/key_file.h"
#include "support/wait.h"
#include "support/x_window_facts.h"

namespace tavorin::qt::testing {

NativeSession::NativeSession(const SessionOptions& options) {
  xvfb_ = std::make_unique<support::XvfbDisplay>(scratch_.path() / "xvfb.log");
  display_ = XOpenDisplay(xvfb_->name().c_str());
  if (display_ == nullptr) {
    throw std::runtime_error("cannot open " + xvfb_->name());
  }
  if (options.dotsPerInch > 0) {
    support::SetXftDpi(display_, options.dotsPerInch);  // Qt reads it at start
  }
  if (options.windowManager) {
    support::Command command;
    command.argv = {"openbox", "--sm-disable"};
    command.environment = {{"DISPLAY", xvfb_->name()}, {"HOME", scratch_.path().string()}};
    command.output = scratch_.path() / "openbox.log";
    windowManager_ = std::make_unique<support::ChildProcess>(command);
    // A started openbox is not yet a managing one; the wait keeps the clock from mapping its
    // window before there is a manager to handle it.
    support::WaitUntil([&] { return support::WindowManagerRunning(display_); },
                       support::kStartTimeout);
  }
  pointer_ = std::make_unique<support::XDisplay>(xvfb_->name());
  // With no stored settings no file is made at all, so the clock can be tested on a first start.
  if (!options.storedSettings.empty()) {
    std::filesystem::create_directories(SettingsFile().parent_path());
    std::ofstream(SettingsFile()) << options.storedSettings;
  }
}

// The clock stops first, while its window manager and display are still there. xvfb_ is a member
// and so outlives this body, which lets XCloseDisplay talk to a server that still runs.
NativeSession::~NativeSession() {
  if (clock_) clock_->Stop();
  if (windowManager_) windowManager_->Stop();
  pointer_.reset();
  if (display_ != nullptr) XCloseDisplay(display_);
}

// Each clock started from here gets the same display, home, config and runtime folder, so a second
// one meets the first as it would in one user's session; only the log differs.
support::Command NativeSession::ClockCommand(const std::string& log) const {
  support::Command command;
  command.argv = {TAVORIN_QT_EXE};
  command.environment = {{"DISPLAY", xvfb_->name()},
                         {"HOME", scratch_.path().string()},
                         {"XDG_CONFIG_HOME", (scratch_.path() / "config").string()},
                         {"XDG_RUNTIME_DIR", scratch_.path().string()}};
  command.output = scratch_.path() / log;
  return command;
}

// The second clock is held by a local object, so clock_ still stands for the first one.
std::optional<int> NativeSession::StartAnotherClock(std::chrono::milliseconds timeout) {
  support::ChildProcess another(ClockCommand("another-clock.log"));
  return another.WaitForExit(timeout);
}

// A window exists before it is shown, so finding it by name is not enough: it must be viewable
// too. Calling this again builds the new process object before the old one is destroyed.
bool NativeSession::StartClock() {
  clock_ = std::make_unique<support::ChildProcess>(ClockCommand("clock.log"));
  return support::WaitUntil(
      [&] {
        const Window clock = ClientNamed("Form1");
        return clock != 0 && Mapped(clock);
      },
      support::kStartTimeout, std::chrono::milliseconds(20));
}

// False both before StartClock and once the clock has exited.
bool NativeSession::ClockRunning() { return clock_ && !clock_->ExitCode().has_value(); }

Window NativeSession::ClientNamed(const std::string& name) const {
  return support::ClientNamed(display_, name);
}

std::vector<std::string> NativeSession::AtomNames(Window window, const char* property) const {
  return support::AtomNames(display_, window, property);
}

// IsViewable also requires every ancestor to be mapped, so a window inside a hidden frame does not
// count.
bool NativeSession::Mapped(Window window) const {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display_, window, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

// Translates the window's own corner to root coordinates, because a window manager may put it
// inside a frame and its plain x and y would then be relative to that. A client at 4,20 in a frame
// at 100,50 gives 104,70.
std::optional<support::ScreenPoint> NativeSession::Position(Window window) const {
  int x = 0, y = 0;
  Window child = 0;
  if (XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child) ==
      0) {
    return std::nullopt;
  }
  return support::ScreenPoint{x, y};
}

// Prefers the active window the window manager publishes on the root, and falls back to the X
// input focus when that property is absent or 0, as in a session without a manager.
Window NativeSession::FocusedWindow() const {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  Window active = 0;
  if (XGetWindowProperty(display_, DefaultRootWindow(display_),
                         XInternAtom(display_, "_NET_ACTIVE_WINDOW", False), 0, 1, False, XA_WINDOW,
                         &type, &format, &count, &remaining, &data) == Success &&
      data != nullptr) {
    // Xlib can return a non-null buffer for an empty property, so the count decides. Format 32
    // items arrive as longs, the size of Window, which is why the cast reads one whole entry.
    if (count == 1) active = *reinterpret_cast<const Window*>(data);
    XFree(data);
  }
  return active != 0 ? active : focus;
}

void NativeSession::SendDeleteWindow(Window window) const {
  support::SendDeleteWindow(display_, window);
}

// Must agree with XDG_CONFIG_HOME in ClockCommand: the constructor writes the stored settings here
// and StoredSettings reads them back.
std::filesystem::path NativeSession::SettingsFile() const {
  return scratch_.path() / "config" / "tavorin" / "tavorin.conf";
}

// Reads the file anew at each call, so it shows what has reached the disk, not what the clock
// holds in memory. A missing file reads as empty text.
std::map<std::string, std::string> NativeSession::StoredSettings() const {
  std::ifstream file(SettingsFile(), std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::map<std::string, std::string> values;
  for (auto& [key, value] : KeyFile::Parse(text).Group("Settings")) {
    values[key] = value;
  }
  return values;
}

}  // namespace tavorin::qt::testing
