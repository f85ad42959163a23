#include "tests/qt/x11/native_session.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <fstream>
#include <stdexcept>

#include "platform/qt/key_file.h"
#include "support/wait.h"

namespace tavorin::qt::testing {

namespace {

std::string Title(Display* display, Window window) {
  char* title = nullptr;
  std::string text;
  if (XFetchName(display, window, &title) != 0 && title != nullptr) {
    text = title;
    XFree(title);
  }
  return text;
}

Window FindNamed(Display* display, Window parent, const std::string& name, int depth) {
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) {
    return 0;
  }
  for (unsigned i = 0; i < count && found == 0; ++i) {
    if (Title(display, children[i]) == name) {
      found = children[i];
    } else if (depth > 0) {
      found = FindNamed(display, children[i], name, depth - 1);
    }
  }
  if (children != nullptr) {
    XFree(children);
  }
  return found;
}

}  // namespace

NativeSession::NativeSession(const SessionOptions& options) {
  xvfb_ = std::make_unique<support::XvfbDisplay>(scratch_.path() / "xvfb.log");
  display_ = XOpenDisplay(xvfb_->name().c_str());
  if (display_ == nullptr) {
    throw std::runtime_error("cannot open " + xvfb_->name());
  }
  if (options.dotsPerInch > 0) {
    // What xrdb would set: Qt reads Xft.dpi from the root's resources at start.
    const std::string resources = "Xft.dpi:\t" + std::to_string(options.dotsPerInch) + "\n";
    XChangeProperty(display_, DefaultRootWindow(display_), XA_RESOURCE_MANAGER, XA_STRING, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                    static_cast<int>(resources.size()));
    XSync(display_, False);
  }
  if (options.windowManager) {
    support::Command command;
    command.argv = {"openbox", "--sm-disable"};
    command.environment = {{"DISPLAY", xvfb_->name()}, {"HOME", scratch_.path().string()}};
    command.output = scratch_.path() / "openbox.log";
    windowManager_ = std::make_unique<support::ChildProcess>(command);
    const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
    support::WaitUntil(
        [&] {
          Atom type = 0;
          int format = 0;
          unsigned long count = 0, remaining = 0;
          unsigned char* data = nullptr;
          XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False, XA_WINDOW,
                             &type, &format, &count, &remaining, &data);
          if (data != nullptr) XFree(data);
          return count == 1;
        },
        support::kStartTimeout);
  }
  pointer_ = std::make_unique<support::XDisplay>(xvfb_->name());
  if (!options.storedSettings.empty()) {
    std::filesystem::create_directories(SettingsFile().parent_path());
    std::ofstream(SettingsFile()) << options.storedSettings;
  }
}

NativeSession::~NativeSession() {
  if (clock_) clock_->Stop();
  if (windowManager_) windowManager_->Stop();
  pointer_.reset();
  if (display_ != nullptr) XCloseDisplay(display_);
}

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

std::optional<int> NativeSession::StartAnotherClock(std::chrono::milliseconds timeout) {
  support::ChildProcess another(ClockCommand("another-clock.log"));
  return another.WaitForExit(timeout);
}

bool NativeSession::StartClock() {
  clock_ = std::make_unique<support::ChildProcess>(ClockCommand("clock.log"));
  return support::WaitUntil(
      [&] {
        const Window clock = ClientNamed("Form1");
        return clock != 0 && Mapped(clock);
      },
      support::kStartTimeout, std::chrono::milliseconds(20));
}

bool NativeSession::ClockRunning() { return clock_ && !clock_->ExitCode().has_value(); }

Window NativeSession::ClientNamed(const std::string& name) const {
  return FindNamed(display_, DefaultRootWindow(display_), name, 2);
}

std::vector<std::string> NativeSession::AtomNames(Window window, const char* property) const {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::vector<std::string> names;
  if (XGetWindowProperty(display_, window, XInternAtom(display_, property, False), 0, 64, False,
                         XA_ATOM, &type, &format, &count, &remaining, &data) == Success &&
      data != nullptr) {
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      char* atomName = XGetAtomName(display_, atoms[i]);
      names.emplace_back(atomName);
      XFree(atomName);
    }
    XFree(data);
  }
  return names;
}

bool NativeSession::Mapped(Window window) const {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display_, window, &attributes) != 0 &&
         attributes.map_state == IsViewable;
}

std::optional<support::ScreenPoint> NativeSession::Position(Window window) const {
  int x = 0, y = 0;
  Window child = 0;
  if (XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child) ==
      0) {
    return std::nullopt;
  }
  return support::ScreenPoint{x, y};
}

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
    if (count == 1) active = *reinterpret_cast<const Window*>(data);
    XFree(data);
  }
  return active != 0 ? active : focus;
}

void NativeSession::SendDeleteWindow(Window window) const {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, window, False, NoEventMask, &event);
  XFlush(display_);
}

std::filesystem::path NativeSession::SettingsFile() const {
  return scratch_.path() / "config" / "tavorin" / "tavorin.conf";
}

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
