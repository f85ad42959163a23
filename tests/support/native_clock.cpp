/*
 * Runs a clock program in its own Xvfb display with openbox as window manager, and checks it from
 * outside. Construction brings up the display, the test's two views of it (x_ for screenshots,
 * view_ for window facts) and the manager; StartClock then launches the clock against that display
 * and a work folder serving as its home. Settings and the autostart entry are plain files, written
 * here or by the clock and read back through KeyFileGroup, while window facts come from walking
 * the X window tree. Finish either deletes the evidence folder or adds pictures and the settings
 * to it.
 */
#include "support/native_clock.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "support/wait.h"

namespace tavorin::support {

namespace {

// Leftovers of an earlier run go first, so whatever the folder holds afterwards belongs to this
// run. A name such as "Suite/Case/0" becomes the single folder "Suite_Case_0"; two tests sharing a
// name would wipe each other's evidence.
std::filesystem::path FreshEvidenceDir(const std::filesystem::path& root, std::string name) {
  std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests have slashes
  std::filesystem::path dir = root / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A window without a name and a failed read both give the empty string. Xlib allocates the name,
// so it is copied before XFree.
std::string Title(Display* display, Window window) {
  char* title = nullptr;
  std::string text;
  if (XFetchName(display, window, &title) != 0 && title != nullptr) {
    text = title;
    XFree(title);
  }
  return text;
}

// Below a window manager's frame too: clients sit two levels down at most.
Window FindNamed(Display* display, Window parent, const std::string& name, int depth) {
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  Window found = 0;
  if (XQueryTree(display, parent, &root, &up, &children, &count) == 0) {
    return 0;
  }
  // Depth first, ending at the first match. `depth` counts the levels still allowed below these
  // children: a call on the root with 2 looks at its children, their children and one level more.
  for (unsigned i = 0; i < count && found == 0; ++i) {
    if (Title(display, children[i]) == name) {
      found = children[i];
    } else if (depth > 0) {
      found = FindNamed(display, children[i], name, depth - 1);
    }
  }
  // A match ends the loop through its condition instead of returning from inside it, so the list
  // Xlib allocated is freed on that path too.
  if (children != nullptr) {
    XFree(children);
  }
  return found;
}

// Reads at most 64 atoms of the property. A window that lacks it, or holds it with a type other
// than ATOM, gives an empty list.
std::vector<std::string> AtomNames(Display* display, Window window, const char* property) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::vector<std::string> names;
  if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 64, False,
                         XA_ATOM, &type, &format, &count, &remaining, &data) == Success &&
      data != nullptr) {
    // Xlib hands over 32-bit property items as an array of longs, also where a long has 64 bits,
    // so the data is stepped through as Atom and not as a 32-bit type.
    const auto* atoms = reinterpret_cast<const Atom*>(data);
    for (unsigned long i = 0; i < count; ++i) {
      char* atomName = XGetAtomName(display, atoms[i]);
      names.emplace_back(atomName);
      XFree(atomName);
    }
    XFree(data);
  }
  return names;
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// A file that cannot be opened reads as empty text, so callers treat a missing file like one
// without entries.
std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Dropping '\r' lets lines with Windows endings parse too. For " a b " the first kept index is 1
// and the last 3, so 3 - 1 + 1 = 3 characters remain: "a b".
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

// Keys outside `group` are skipped, a group that appears twice is merged, and the last of repeated
// keys wins. Only the first '=' separates, so "Exec=app --x=1" gives the value "app --x=1".
std::map<std::string, std::string> KeyFileGroup(const std::string& text, const std::string& group) {
  std::map<std::string, std::string> values;
  std::string current;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    const std::string line = Trimmed(text.substr(start, end - start));
    // Moved on before the line is judged, so each branch makes progress. A last line without a
    // newline has end == size, and start then lies past the end, which stops the loop.
    start = end + 1;
    if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
      current = line.substr(1, line.size() - 2);
    } else if (const auto equals = line.find('=');
               current == group && equals != std::string::npos && line[0] != '#') {
      values[Trimmed(line.substr(0, equals))] = Trimmed(line.substr(equals + 1));
    }
  }
  return values;
}

NativeClock::NativeClock(const std::string& name, const NativePaths& paths)
    : paths_(paths),
      evidence_(FreshEvidenceDir(paths.artifacts, name)),
      faces_(paths.assets),
      work_("tavorin-native"),
      display_(evidence_ / "xvfb.log") {
  x_ = std::make_unique<XDisplay>(display_.name());
  view_ = XOpenDisplay(display_.name().c_str());
  if (view_ == nullptr) {
    throw std::runtime_error("cannot open " + display_.name());
  }
  // Started only after view_ is open, since that connection is what tells when the manager is
  // ready. HOME is the work folder, not the tester's own home.
  Command manager;
  manager.argv = {"openbox", "--sm-disable"};
  manager.environment = {{"DISPLAY", display_.name()}, {"HOME", work_.path().string()}};
  manager.output = evidence_ / "openbox.log";
  windowManager_ = std::make_unique<ChildProcess>(manager);
  // The manager is up once it names its check window on the root.
  const Atom check = XInternAtom(view_, "_NET_SUPPORTING_WM_CHECK", False);
  WaitUntil(
      [&] {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, remaining = 0;
        unsigned char* data = nullptr;
        XGetWindowProperty(view_, DefaultRootWindow(view_), check, 0, 1, False, XA_WINDOW, &type,
                           &format, &count, &remaining, &data);
        if (data != nullptr) {
          XFree(data);
        }
        return count == 1;
      },
      kStartTimeout);
}

// The clock stops while its manager and display are still there; display_ is a member and so
// outlives this body. The pointers are tested because a test may end without having started a
// clock.
NativeClock::~NativeClock() {
  if (clock_) {
    clock_->Stop();
  }
  if (windowManager_) {
    windowManager_->Stop();
  }
  if (view_ != nullptr) {
    XCloseDisplay(view_);
  }
}

// An empty answer means there is no objection to the ability.
std::string NativeClock::WhyNot(Ability ability) const {
  switch (ability) {
    case Ability::ReadTooltips:
      return "the native clock's tooltips are Qt-drawn windows whose text the X server does not "
             "hold; their texts come from the same table the unit tests check";
  }
  return {};
}

void NativeClock::SetDisplayScale(int dotsPerInch) {
  // What xrdb sets: Qt reads Xft.dpi from the root window's resources at start.
  const std::string resources = "Xft.dpi:\t" + std::to_string(dotsPerInch) + "\n";
  // Replaces the whole resource string, so other resources set on this root are gone. For 144 the
  // property holds "Xft.dpi:\t144\n".
  XChangeProperty(view_, DefaultRootWindow(view_), XA_RESOURCE_MANAGER, XA_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(resources.data()),
                  static_cast<int>(resources.size()));
  // Waits until the server has handled the change. A clock started next reads it over another
  // connection, which has no ordering with this one. Call this before StartClock.
  XSync(view_, False);
}

// The old file is removed first, so nothing from an earlier store survives. Empty settings leave
// no file at all, which ReadStoredSettings reports as nullopt, not as an empty map.
void NativeClock::StoreSettings(const StoredSettings& settings) {
  const std::filesystem::path file = ConfigHome() / "tavorin" / "tavorin.conf";
  std::filesystem::remove(file);
  if (settings.empty()) {
    return;
  }
  std::filesystem::create_directories(file.parent_path());
  std::ofstream out(file, std::ios::binary);
  out << "[Settings]\n";
  for (const auto& [key, value] : settings) {
    out << key << '=' << value << '\n';
  }
}

// Shared by both starters, so a second clock meets the same display, settings and runtime folder
// as the first; just the log differs.
Command NativeClock::ClockCommand(const std::string& log,
                                  const std::map<std::string, std::string>& extra) const {
  Command command;
  command.argv = {paths_.exe.string()};
  command.environment = {{"DISPLAY", display_.name()},
                         {"HOME", work_.path().string()},
                         {"XDG_CONFIG_HOME", ConfigHome().string()},
                         {"XDG_RUNTIME_DIR", work_.path().string()}};
  // Applied last, so a test's variable overrides a default of the same name.
  for (const auto& [name, value] : extra) {
    command.environment[name] = value;
  }
  command.output = evidence_ / log;
  return command;
}

// Does not wait for a window: callers look for it through WindowNamed.
void NativeClock::StartClock(const std::map<std::string, std::string>& environment) {
  clock_ = std::make_unique<ChildProcess>(ClockCommand("tavorin.log", environment));
}

// Empty when the second clock is still running at the timeout. It is a local object, so it does
// not outlast this call, and it leaves clock_ alone.
std::optional<int> NativeClock::StartAnotherClock(std::chrono::milliseconds timeout) {
  ChildProcess another(ClockCommand("another-clock.log", {}));
  return another.WaitForExit(timeout);
}

Window NativeClock::ClientNamed(const std::string& title) const {
  return FindNamed(view_, DefaultRootWindow(view_), title, 2);
}

// When no such window exists, or its attributes cannot be read, the default ClockWindow comes back
// with nothing filled in.
ClockWindow NativeClock::WindowNamed(const std::string& title) {
  ClockWindow window;
  const Window client = ClientNamed(title);
  XWindowAttributes attributes{};
  if (client == 0 || XGetWindowAttributes(view_, client, &attributes) == 0) {
    return window;
  }
  window.found = true;
  window.title = title;
  window.visible = attributes.map_state == IsViewable;
  Window child = 0;
  // The manager may have put the client inside a frame, and its own x and y would then count from
  // that frame. Translating its corner (0, 0) to the root gives the place on the screen.
  XTranslateCoordinates(view_, client, DefaultRootWindow(view_), 0, 0, &window.clientLeft,
                        &window.clientTop, &child);
  window.left = window.clientLeft;
  window.top = window.clientTop;
  window.clientWidth = attributes.width;
  window.clientHeight = attributes.height;
  // The taskbar flag is inverted: the state names windows to be left out, so a window without that
  // atom counts as shown there.
  const std::vector<std::string> state = AtomNames(view_, client, "_NET_WM_STATE");
  window.keepAbove = Holds(state, "_NET_WM_STATE_ABOVE");
  window.taskbar = !Holds(state, "_NET_WM_STATE_SKIP_TASKBAR");
  return window;
}

// Sends the message a window manager sends when the close box is pressed, so the clock can run its
// own closing code. The help window must be open, as its id is the destination.
void NativeClock::CloseHelpWindowByItsCloseBox() {
  const Window help = ClientNamed("About");
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = help;
  event.xclient.message_type = XInternAtom(view_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(view_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(view_, help, False, NoEventMask, &event);
  // Pushes the event out without waiting for an answer, so the window may still show when this
  // returns.
  XFlush(view_);
}

bool NativeClock::TooltipShown() {
  // Tooltips are override-redirect windows straight below the root, typed as such.
  Window root = 0, up = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (XQueryTree(view_, DefaultRootWindow(view_), &root, &up, &children, &count) == 0) {
    return false;
  }
  bool shown = false;
  for (unsigned i = 0; i < count && !shown; ++i) {
    XWindowAttributes attributes{};
    // The window must be on screen and typed as a tooltip; one that exists unmapped does not
    // count.
    shown =
        XGetWindowAttributes(view_, children[i], &attributes) != 0 &&
        attributes.map_state == IsViewable &&
        Holds(AtomNames(view_, children[i], "_NET_WM_WINDOW_TYPE"), "_NET_WM_WINDOW_TYPE_TOOLTIP");
  }
  if (children != nullptr) {
    XFree(children);
  }
  return shown;
}

std::optional<std::string> NativeClock::LogonCommand() {
  // What a desktop's session manager does with the entry (the XDG autostart rules).
  const std::string text = ReadWholeFile(AutostartEntry());
  const auto entry = KeyFileGroup(text, "Desktop Entry");
  // A missing key reads as empty: without Hidden or the GNOME key the entry stays on, without Type
  // or Exec it does not run.
  const auto value = [&](const char* key) {
    const auto found = entry.find(key);
    return found == entry.end() ? std::string() : found->second;
  };
  if (value("Type") != "Application" || value("Hidden") == "true" ||
      value("X-GNOME-Autostart-enabled") == "false" || value("Exec").empty()) {
    return std::nullopt;
  }
  return value("Exec");
}

// Overwrites the whole entry and keeps its Exec, so LogonCommand gives nullopt although the file
// exists.
void NativeClock::TurnOffInDesktopStartupSettings() {
  // What GNOME's and Xfce's startup settings write for an entry switched off there.
  std::filesystem::create_directories(AutostartEntry().parent_path());
  std::ofstream(AutostartEntry(), std::ios::binary)
      << "[Desktop Entry]\nType=Application\nName=Tavorin\nExec=" << OwnCommand()
      << "\nX-GNOME-Autostart-enabled=false\n";
}

// False also when there is no entry, which keeps "switched off" apart from "not set up".
bool NativeClock::TurnedOffInDesktopStartupSettings() {
  const auto entry = KeyFileGroup(ReadWholeFile(AutostartEntry()), "Desktop Entry");
  const auto found = entry.find("X-GNOME-Autostart-enabled");
  return found != entry.end() && found->second == "false";
}

// The quotes keep a path with spaces one argument. canonical resolves symbolic links and throws if
// the program does not exist.
std::string NativeClock::OwnCommand() const {
  return '"' + std::filesystem::canonical(paths_.exe).string() + '"';
}

// A clock that was never started counts as not ended.
bool NativeClock::ClockEnds(std::chrono::milliseconds timeout) {
  return clock_ && clock_->WaitForExit(timeout).has_value();
}

std::string NativeClock::ClockState() {
  if (!clock_) {
    return "not started";
  }
  const std::optional<int> code = clock_->ExitCode();
  return code ? "ended with exit code " + std::to_string(*code) : "running";
}

// Nullopt means no file; an empty map means a file without keys under [Settings].
std::optional<StoredSettings> NativeClock::ReadStoredSettings() {
  const std::filesystem::path file = ConfigHome() / "tavorin" / "tavorin.conf";
  if (!std::filesystem::exists(file)) {
    return std::nullopt;
  }
  return KeyFileGroup(ReadWholeFile(file), "Settings");
}

// Keeps a copy, so that Finish can store the picture the test last looked at beside the screen as
// it is by then.
Image NativeClock::Capture() {
  lastCapture_ = x_->Screenshot();
  return *lastCapture_;
}

void NativeClock::Finish(bool failed) {
  // Errors are ignored, so a failed cleanup does not fail a test that passed.
  if (!failed) {
    std::error_code ignored;
    std::filesystem::remove_all(evidence_, ignored);
    return;
  }
  if (lastCapture_) {
    WritePpm(*lastCapture_, evidence_ / "last-capture.ppm");
  }
  try {
    WritePpm(x_->Screenshot(), evidence_ / "screen-at-failure.ppm");
  } catch (const std::exception&) {
    // No screen left to show; the logs are kept all the same.
  }
  std::error_code ignored;
  // The clock may have stored nothing, leaving no folder to copy; the error code keeps that from
  // throwing.
  std::filesystem::copy(ConfigHome(), evidence_ / "config",
                        std::filesystem::copy_options::recursive, ignored);
}

}  // namespace tavorin::support
