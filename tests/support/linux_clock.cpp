#include "support/linux_clock.h"

#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>
#include <vector>

#include "core/face_layout.h"
#include "support/wait.h"
#include "support/window_manager_ready.h"
#include "support/x_window_facts.h"

namespace tavorin::support {

namespace {

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) {
    return {};
  }
  return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::vector<std::string> ExecArguments(const std::string& exec) {
  // First the escapes of every string value of a desktop entry.
  std::string text;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    if (exec[i] == '\\' && i + 1 < exec.size()) {
      const char next = exec[++i];
      text += next == 's'   ? ' '
              : next == 'n' ? '\n'
              : next == 't' ? '\t'
              : next == 'r' ? '\r'
                            : next;
    } else {
      text += exec[i];
    }
  }
  // Then the arguments: blanks between them; inside double quotes a backslash keeps
  // the next character; "%%" is a literal %.
  std::vector<std::string> arguments;
  std::string current;
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool last = i + 1 == text.size();
    if (!last && ((quoted && c == '\\') || (c == '%' && text[i + 1] == '%'))) {
      current += text[++i];
    } else if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any || !current.empty()) {
        arguments.push_back(current);
      }
      current.clear();
      any = false;
    } else {
      current += c;
    }
  }
  if (any || !current.empty()) {
    arguments.push_back(current);
  }
  return arguments;
}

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

LinuxClock::LinuxClock(const std::string& name, const LinuxPaths& paths, const ScreenLayout& layout,
                       const LinuxDesktop& desktop)
    : ClockProgram(paths.artifacts, name),
      paths_(paths),
      faces_(paths.assets),
      work_("tavorin-linux"),
      display_(evidence() / "xvfb.log", layout),
      clientDisplay_(display_.name()) {
  x_ = std::make_unique<XDisplay>(display_.name());
  // The session's bus first: a desktop's programs find one there (xfwm4 keeps its settings
  // through it and does not start without it).
  accessibility_ = std::make_unique<AccessibilityBus>(display_.name(), work_.path(), evidence());
  if (!desktop.windowManager.empty()) {
    StartWindowManager(desktop.windowManager);
  } else {
    OpenView();
  }
  if (!desktop.compositor.empty()) {
    StartCompositor(desktop.compositor);
  }
}

LinuxClock::~LinuxClock() {
  if (clock_) {
    clock_->Stop();
  }
  if (compositor_) {
    compositor_->Stop();
  }
  if (windowManager_) {
    windowManager_->Stop();
  }
  restingHand_.reset();  // it asks view_
  if (view_ != nullptr) {
    XCloseDisplay(view_);  // before its XWayland goes
    view_ = nullptr;
  }
  wayland_.reset();
  systemBus_.reset();
  accessibility_.reset();
}

std::unique_ptr<ChildProcess> LinuxClock::StartDesktopProgram(
    const std::string& role, const std::string& name,
    const std::map<std::string, std::vector<std::string>>& commands, bool (*running)(Display*)) {
  const auto command = commands.find(name);
  if (command == commands.end()) {
    throw std::invalid_argument("no " + role + " named " + name);
  }
  Command program;
  program.argv = command->second;
  program.environment = DesktopEnvironment(Place());
  program.output = evidence() / (name + ".log");
  program.ownGroup = true;  // what it starts ends with it
  auto started = std::make_unique<ChildProcess>(program);
  if (!WaitUntil([&] { return running(view_); }, kStartTimeout)) {
    throw std::runtime_error(name + " did not take up its role as " + role + " on " +
                             display_.name());
  }
  return started;
}

DesktopPlace LinuxClock::Place() {
  DesktopPlace place{display_.name(),
                     work_.path(),
                     work_.path() / "desktop-home",
                     work_.path() / "desktop-runtime",
                     evidence(),
                     {{"DBUS_SESSION_BUS_ADDRESS", accessibility_->SessionAddress()}}};
  for (const std::filesystem::path& folder : {place.home, place.runtime}) {
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
  }
  if (systemBus_) {
    place.buses["DBUS_SYSTEM_BUS_ADDRESS"] = systemBus_->Address();
  }
  return place;
}

void LinuxClock::OpenView() {
  // The test's own connection needs the cookie as much as the clock does; a test runs in
  // a process of its own, so the setting stays with its one display.
  if (const auto cookie = clientEnvironment_.find("XAUTHORITY");
      cookie != clientEnvironment_.end()) {
    setenv("XAUTHORITY", cookie->second.c_str(), 1);
  }
  view_ = XOpenDisplay(clientDisplay_.c_str());
  if (view_ == nullptr) {
    throw std::runtime_error("cannot open " + clientDisplay_);
  }
}

void LinuxClock::StartWaylandSession(const std::string& name) {
  wayland_ = std::make_unique<WaylandSession>(name, Place());
  clientDisplay_ = wayland_->clientDisplay();
  clientEnvironment_ = wayland_->clientEnvironment();
  // The compositor is XWayland's window manager. Asked by a program of its own each time:
  // XWayland's socket takes connections before XWayland answers them, and a connection of
  // the test's own would wait for its answer without end should it never come.
  Command ask;
  ask.argv = {"xprop", "-display", clientDisplay_, "-root", "_NET_SUPPORTING_WM_CHECK"};
  ask.environment = clientEnvironment_;
  if (!WaitUntil(
          [&] {
            const CommandResult answer =
                RunCommand(ask, std::chrono::seconds(10), work_.path() / "xprop-answer.txt");
            return answer.exitCode == 0 && answer.output.find("window id") != std::string::npos;
          },
          kStartTimeout)) {
    throw std::runtime_error(name + " manages no window on its XWayland " + clientDisplay_);
  }
  OpenView();
}

bool LinuxClock::OverviewActive() {
  Command ask;
  ask.argv = {"gdbus",
              "call",
              "--session",
              "--dest",
              "org.gnome.Shell",
              "--object-path",
              "/org/gnome/Shell",
              "--method",
              "org.freedesktop.DBus.Properties.Get",
              "org.gnome.Shell",
              "OverviewActive"};
  ask.environment = {{"DBUS_SESSION_BUS_ADDRESS", accessibility_->SessionAddress()}};
  const CommandResult answer =
      RunCommand(ask, std::chrono::seconds(30), work_.path() / "overview-answer.txt");
  return answer.exitCode == 0 && answer.output.find("true") != std::string::npos;
}

void LinuxClock::LeaveOverview() {
  if (!WaitUntil([&] { return OverviewActive(); }, kStartTimeout)) {
    throw std::runtime_error("GNOME Shell never showed its Overview");
  }
  // Pressed anew at each look: a press while the Overview still slides in is not taken.
  if (!WaitUntil(
          [&] {
            x_->TapKey(XK_Escape);
            return !OverviewActive();
          },
          kStartTimeout, std::chrono::milliseconds(500))) {
    throw std::runtime_error("Escape does not leave GNOME Shell's Overview");
  }
}

void LinuxClock::StartWindowManager(const std::string& name) {
  if (name.find("gnome-shell") == 0) {
    systemBus_ = std::make_unique<PrivateBus>(BusKind::System, work_.path(), evidence());
    // Without GNOME's display manager there is no lock screen, and GNOME Shell says so
    // once, in a banner over the top of the screen, unless this file tells it has.
    const std::filesystem::path shell = Place().home / ".local" / "share" / "gnome-shell";
    std::filesystem::create_directories(shell);
    std::ofstream(shell / "lock-warning-shown");
  }
  if (name.size() > 8 && name.compare(name.size() - 8, 8, "-wayland") == 0) {
    StartWaylandSession(name);
  } else {
    StartX11WindowManager(name);
  }
  // Announced is not yet at work (see window_manager_ready.h): the test's windows and the
  // clock's are mapped once it maps one.
  if (!WaitUntilWindowManagerMaps(view_, kStartTimeout)) {
    throw std::runtime_error(name + " maps no window on " + clientDisplay_);
  }
  if (name.find("gnome-shell") == 0) {
    LeaveOverview();
  }
  // Off the way of every face: a nested session draws the pointer into its output, which
  // the screenshots show, and the pointer starts where a first start puts the clock.
  x_->MoveTo({XvfbDisplay::kWidth - 1, XvfbDisplay::kHeight - 1});
}

void LinuxClock::StartX11WindowManager(const std::string& name) {
  OpenView();
  if (name == "fluxbox") {
    // Its first start sets a wallpaper through fbsetbg, which finds no setter here and
    // says so in a message window that takes the focus at a moment of its own.
    const std::filesystem::path settings = Place().home / ".fluxbox";
    std::filesystem::create_directories(settings);
    std::ofstream(settings / "overlay") << "background: none\n";
  }
  // Each as a session starts it, without a session manager to speak to.
  windowManager_ = StartDesktopProgram(
      "window manager", name,
      {{"openbox", {"openbox", "--sm-disable"}},
       {"xfwm4", {"xfwm4", "--compositor=off", "--sm-client-disable"}},
       {"xfwm4-compositing", {"xfwm4", "--compositor=on", "--sm-client-disable"}},
       {"icewm", {"icewm"}},
       {"fluxbox", {"fluxbox"}},
       {"metacity", {"metacity"}},
       // The desktops' own, which composite by themselves.
       {"kwin-x11", {"kwin_x11", "--replace"}},
       {"mutter-x11", {"mutter", "--x11", "--replace"}},
       {"gnome-shell-x11", {"gnome-shell", "--x11", "--replace"}}},
      WindowManagerRunning);
}

void LinuxClock::StartCompositor(const std::string& name) {
  // Shadows on, as the compositors' own sample settings have them; picom with no
  // settings file of the user's; xcompmgr drawing them itself (-c), from each window's
  // rectangle, for every window but those with alpha.
  compositor_ = StartDesktopProgram(
      "compositor", name,
      {{"picom", {"picom", "--config", "/dev/null", "--shadow", "--backend", "xrender"}},
       {"xcompmgr", {"xcompmgr", "-c"}}},
      CompositorRunning);
}

std::string LinuxClock::WhyNot(Ability ability) const {
  switch (ability) {
    case Ability::ReadTooltips:  // on the accessibility bus
    case Ability::TypeKeys:
    case Ability::ShowNotes:
      return {};
  }
  return {};
}

void LinuxClock::SetDisplayScale(int dotsPerInch) {
  SetXftDpi(view_, dotsPerInch);  // Qt reads it from the root's resources at start
}

void LinuxClock::StoreSettings(const StoredSettings& settings) {
  const std::filesystem::path file = SettingsFile();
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

Command LinuxClock::ClockCommand(const std::string& log,
                                 const std::map<std::string, std::string>& extra) const {
  Command command;
  command.argv = {paths_.exe.string()};
  command.environment = accessibility_->ProgramEnvironment();
  command.environment.insert(clientEnvironment_.begin(), clientEnvironment_.end());
  command.environment.insert({{"DISPLAY", clientDisplay_},
                              {"HOME", work_.path().string()},
                              {"XDG_CONFIG_HOME", ConfigHome().string()},
                              {"XDG_RUNTIME_DIR", work_.path().string()}});
  const char* path = std::getenv("PATH");
  command.environment["PATH"] =
      ProgramsFolder().string() + ":" + (path != nullptr ? path : "/usr/bin:/bin");
  for (const auto& [name, value] : extra) {
    if (value.empty()) {
      command.environment.erase(name);
    } else {
      command.environment[name] = value;
    }
  }
  command.output = evidence() / log;
  return command;
}

void LinuxClock::StartClock(const std::map<std::string, std::string>& environment) {
  clock_ = std::make_unique<ChildProcess>(ClockCommand("tavorin.log", environment));
}

std::optional<int> LinuxClock::StartAnotherClock(std::chrono::milliseconds timeout) {
  ChildProcess another(ClockCommand("another-clock.log", {}));
  return another.WaitForExit(timeout);
}

ClockWindow LinuxClock::WindowNamed(const std::string& title) {
  ClockWindow window;
  const Window client = ClientNamed(view_, title);
  XWindowAttributes attributes{};
  if (client == 0 || XGetWindowAttributes(view_, client, &attributes) == 0) {
    return window;
  }
  window.found = true;
  window.title = title;
  window.visible = attributes.map_state == IsViewable;
  Window child = 0;
  XTranslateCoordinates(view_, client, DefaultRootWindow(view_), 0, 0, &window.clientLeft,
                        &window.clientTop, &child);
  window.left = window.clientLeft;
  window.top = window.clientTop;
  window.clientWidth = attributes.width;
  window.clientHeight = attributes.height;
  const std::vector<std::string> state = AtomNames(view_, client, "_NET_WM_STATE");
  window.keepAbove = HasName(state, "_NET_WM_STATE_ABOVE");
  window.taskbar = !HasName(state, "_NET_WM_STATE_SKIP_TASKBAR");
  return window;
}

void LinuxClock::CloseHelpWindowByItsCloseBox() {
  SendDeleteWindow(view_, ClientNamed(view_, std::string(kHelpTitle)));
}

void LinuxClock::MoveOffTheFace() {
  x_->MoveTo({XvfbDisplay::kWidth - 1, XvfbDisplay::kHeight - 1});
  WaitUntil([&] { return !accessibility_->ShownTooltip(); }, kEffectTimeout,
            std::chrono::milliseconds(20));
}

std::optional<std::string> LinuxClock::HoveredTip(ScreenPoint face, int cell) {
  // From off the face, the shown tip is then the hovered cell's own, not the last one's.
  MoveOffTheFace();
  // Two steps: Qt drops a move to the very place it last saw the pointer at (a click
  // there, say), and a dropped move starts no tip.
  const ScreenPoint centre = CellCentre(face, cell);
  x_->MoveTo({centre.x, centre.y - 1});
  x_->MoveTo(centre);
  std::optional<std::string> tip;
  WaitUntil([&] { return (tip = accessibility_->ShownTooltip()).has_value(); }, kEffectTimeout,
            std::chrono::milliseconds(20));
  return tip;
}

std::map<int, std::string> LinuxClock::Tooltips() {
  std::map<int, std::string> tips;
  const ClockWindow window = FindClockWindow();
  if (!window.visible) {
    return tips;
  }
  for (const FaceCell& cell : kFaceCells) {
    if (auto tip = HoveredTip({window.clientLeft, window.clientTop}, cell.index)) {
      tips[cell.index] = std::move(*tip);
    }
  }
  MoveOffTheFace();
  return tips;
}

std::optional<std::string> LinuxClock::TooltipOf(int cell) {
  const ClockWindow window = FindClockWindow();
  if (!window.visible) {
    return std::nullopt;
  }
  std::optional<std::string> tip = HoveredTip({window.clientLeft, window.clientTop}, cell);
  MoveOffTheFace();
  return tip;
}

bool LinuxClock::TooltipShown() {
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
    shown = XGetWindowAttributes(view_, children[i], &attributes) != 0 &&
            attributes.map_state == IsViewable &&
            HasName(AtomNames(view_, children[i], "_NET_WM_WINDOW_TYPE"),
                    "_NET_WM_WINDOW_TYPE_TOOLTIP");
  }
  if (children != nullptr) {
    XFree(children);
  }
  return shown;
}

std::optional<std::string> LinuxClock::LogonCommand() {
  // What a desktop's session manager does with the entry (the XDG autostart rules).
  const std::string text = ReadWholeFile(AutostartEntry());
  const auto entry = KeyFileGroup(text, "Desktop Entry");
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

void LinuxClock::SimulateLogon() {
  // What a session manager does with the entry: its Exec line, unquoted as the
  // Desktop Entry rules say, started in the session.
  const std::optional<std::string> exec = LogonCommand();
  if (!exec) {
    return;
  }
  Command command = ClockCommand("logon-clock.log", {});
  command.argv = ExecArguments(*exec);
  // A bare name is looked for in the session's PATH, whose first folder is its own.
  if (!command.argv.empty() && command.argv[0].find('/') == std::string::npos &&
      std::filesystem::exists(ProgramsFolder() / command.argv[0])) {
    command.argv[0] = (ProgramsFolder() / command.argv[0]).string();
  }
  clock_ = std::make_unique<ChildProcess>(command);
}

void LinuxClock::MakeOwnLogonEntry() {
  // The program installed in the session's PATH, and the package's launcher copied
  // into the autostart folder, as the freedesktop guides tell users to do.
  std::filesystem::create_directories(ProgramsFolder());
  std::filesystem::create_symlink(std::filesystem::canonical(paths_.exe),
                                  ProgramsFolder() / "tavorin");
  std::filesystem::create_directories(AutostartEntry().parent_path());
  std::ofstream(AutostartEntry(), std::ios::binary)
      << "[Desktop Entry]\nType=Application\nName=Tavorin\nGenericName=Clock\n"
         "Comment=A small desktop clock whose face is its own control panel\nExec=tavorin\n"
         "Icon=tavorin\nTerminal=false\nCategories=Utility;Clock;\nStartupNotify=false\n";
}

std::string LinuxClock::LogonEntryText() { return ReadWholeFile(AutostartEntry()); }

std::string LinuxClock::ClockLog() const { return ReadWholeFile(evidence() / "tavorin.log"); }

void LinuxClock::TurnOffInDesktopStartupSettings() {
  // What GNOME's and Xfce's startup settings write for an entry switched off there.
  std::filesystem::create_directories(AutostartEntry().parent_path());
  std::ofstream(AutostartEntry(), std::ios::binary)
      << "[Desktop Entry]\nType=Application\nName=Tavorin\nExec=" << OwnCommand()
      << "\nX-GNOME-Autostart-enabled=false\n";
}

// Input goes to the Xvfb a Wayland session is nested in, and the compositor gives the
// pointer to the window under it only when it next picks what lies there: a press that
// follows the move at once can reach the window that stood there before, as no hand's
// press does (a hand comes to rest first). So a press waits until the clock's own
// display has seen the pointer where it was put; over a surface of no X client that
// display never sees it, and the press goes on after a moment.
class RestingHand final : public Hand {
 public:
  RestingHand(XDisplay& input, Display* view) : input_(input), view_(view) {}
  void MoveTo(ScreenPoint point) override {
    input_.MoveTo(point);
    last_ = point;
  }
  void Press(unsigned button) override {
    constexpr std::chrono::seconds kRest{2};
    WaitUntil([&] { return Seen(); }, kRest, std::chrono::milliseconds(10));
    input_.Press(button);
  }
  void Release(unsigned button) override { input_.Release(button); }
  unsigned long WindowUnderPointer() override { return input_.WindowUnderPointer(); }

 private:
  bool Seen() const {
    Window root = 0;
    Window child = 0;
    int rootX = 0;
    int rootY = 0;
    int x = 0;
    int y = 0;
    unsigned mask = 0;
    return XQueryPointer(view_, DefaultRootWindow(view_), &root, &child, &rootX, &rootY, &x, &y,
                         &mask) != 0 &&
           rootX == last_.x && rootY == last_.y;
  }

  XDisplay& input_;
  Display* view_;
  ScreenPoint last_;
};

Hand& LinuxClock::hand() {
  if (wayland_ == nullptr || view_ == nullptr) {
    return x();
  }
  if (!restingHand_) {
    restingHand_ = std::make_unique<RestingHand>(x(), view_);
  }
  return *restingHand_;
}

bool LinuxClock::RefuseSettingsWrites() {
  // A folder where the file should be: no rename can put a file in its place.
  std::error_code error;
  std::filesystem::remove(SettingsFile(), error);
  return std::filesystem::create_directories(SettingsFile(), error);
}

bool LinuxClock::TurnedOffInDesktopStartupSettings() {
  const auto entry = KeyFileGroup(ReadWholeFile(AutostartEntry()), "Desktop Entry");
  const auto found = entry.find("X-GNOME-Autostart-enabled");
  return found != entry.end() && found->second == "false";
}

std::string LinuxClock::OwnCommand() const {
  return '"' + std::filesystem::canonical(paths_.exe).string() + '"';
}

std::optional<StoredSettings> LinuxClock::ReadStoredSettings() {
  const std::filesystem::path file = SettingsFile();
  if (!std::filesystem::exists(file)) {
    return std::nullopt;
  }
  return KeyFileGroup(ReadWholeFile(file), "Settings");
}

void LinuxClock::Finish(bool failed) {
  if (failed) {
    std::error_code ignored;
    std::filesystem::copy(ConfigHome(), evidence() / "config",
                          std::filesystem::copy_options::recursive, ignored);
  }
  ClockProgram::Finish(failed);
}

std::optional<Rect> LinuxClock::HelpFrame() {
  const Window help = ClientNamed(view_, std::string(kHelpTitle));
  return help != 0 && Viewable(view_, help) ? VisibleFrame(view_, help) : std::nullopt;
}

bool LinuxClock::HelpFrameCentred() {
  const std::optional<Rect> frame = HelpFrame();
  const int screen = DefaultScreen(view_);
  return frame && std::abs(frame->x * 2 + frame->width - DisplayWidth(view_, screen)) <= 1 &&
         std::abs(frame->y * 2 + frame->height - DisplayHeight(view_, screen)) <= 1;
}

}  // namespace tavorin::support
