#include "support/wayland_session.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "support/wait.h"

namespace tavorin::support {

namespace {

constexpr char kWaylandSocket[] = "wayland-tavorin";

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A listening Unix socket at `path`, or in the abstract namespace when `abstract`.
int ListeningSocket(const std::string& path, bool abstract) {
  sockaddr_un address{};
  const std::size_t offset = abstract ? 1 : 0;  // an abstract name starts with a NUL
  if (path.size() + 1 > sizeof address.sun_path) {
    return -1;
  }
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    return -1;
  }
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + offset, path.data(), path.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + offset +
                                             path.size() + (abstract ? 0 : 1));
  if (bind(fd, reinterpret_cast<const sockaddr*>(&address), length) != 0 || listen(fd, 16) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

// The command line of process `pid`, one argument an entry.
std::vector<std::string> CommandLine(pid_t pid) {
  const std::string text = ReadFile("/proc/" + std::to_string(pid) + "/cmdline");
  std::vector<std::string> arguments;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\0', start);
    arguments.push_back(text.substr(start, end - start));
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return arguments;
}

// A live process of process group `group` whose program is `name`; 0 when none.
pid_t GroupMember(pid_t group, const std::string& name) {
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    const std::string pid = entry.path().filename().string();
    if (pid.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    const std::string stat = ReadFile(entry.path() / "stat");
    const auto open = stat.find('(');
    const auto close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 2 >= stat.size()) {
      continue;
    }
    // After ") ": the state, the parent, the process group.
    char state = 0;
    long parent = 0, processGroup = 0;
    if (std::sscanf(stat.c_str() + close + 2, "%c %ld %ld", &state, &parent, &processGroup) == 3 &&
        processGroup == group && state != 'Z' && stat.substr(open + 1, close - open - 1) == name) {
      return static_cast<pid_t>(std::stol(pid));
    }
  }
  return 0;
}

}  // namespace

std::map<std::string, std::string> DesktopEnvironment(const DesktopPlace& place) {
  std::map<std::string, std::string> environment = place.buses;
  environment.insert({{"DISPLAY", place.display},
                      {"HOME", place.home.string()},
                      {"XDG_RUNTIME_DIR", place.runtime.string()},
                      {"XDG_CONFIG_HOME", (place.home / ".config").string()},
                      {"XDG_CACHE_HOME", (place.home / ".cache").string()},
                      {"XDG_DATA_HOME", (place.home / ".local" / "share").string()}});
  return environment;
}

ReservedXDisplay::ReservedXDisplay() {
  std::filesystem::create_directories("/tmp/.X11-unix");
  // X servers skip a number whose lock file or sockets exist; so does this.
  for (int number = 1; number < 1000; ++number) {
    const std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
    const int fd = open(lock.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0444);
    if (fd < 0) {
      continue;
    }
    // The format X servers write: the owner's pid, ten wide, which tells a stale lock.
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(getpid()));
    const bool written = write(fd, text, static_cast<std::size_t>(length)) == length;
    close(fd);
    const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
    const int abstract = written ? ListeningSocket(path, true) : -1;
    const int file = abstract >= 0 ? ListeningSocket(path, false) : -1;
    if (file >= 0) {
      number_ = number;
      fileSocket_ = file;
      abstractSocket_ = abstract;
      return;
    }
    if (abstract >= 0) {
      close(abstract);
    }
    unlink(lock.c_str());
  }
  throw std::runtime_error("no free X display number to reserve");
}

ReservedXDisplay::~ReservedXDisplay() {
  close(fileSocket_);
  close(abstractSocket_);
  unlink(("/tmp/.X11-unix/X" + std::to_string(number_)).c_str());
  unlink(("/tmp/.X" + std::to_string(number_) + "-lock").c_str());
}

WaylandSession::WaylandSession(const std::string& desktop, const DesktopPlace& place,
                               double scale) {
  if (desktop == "kwin-wayland-native") {
    StartKwin(place, false, scale);
    const std::filesystem::path socket = place.runtime / kWaylandSocket;
    if (!WaitUntil([&] { return compositor_->ExitCode() || std::filesystem::exists(socket); },
                   kStartTimeout) ||
        compositor_->ExitCode()) {
      throw std::runtime_error("KWin made no Wayland socket; its log is in the evidence");
    }
    return;
  }
  if (desktop == "kwin-wayland") {
    StartKwin(place, true, 1);
  } else if (desktop == "mutter-wayland") {
    StartMutter("mutter", place);
  } else if (desktop == "gnome-shell-wayland") {
    StartMutter("gnome-shell", place);
  } else {
    throw std::invalid_argument("no Wayland session named " + desktop);
  }
  WaitForXwayland(desktop);
}

WaylandSession::~WaylandSession() {
  if (compositor_) {
    compositor_->Stop();  // its whole group: XWayland too
  }
}

std::string WaylandSession::waylandSocket() { return kWaylandSocket; }

void WaylandSession::StartKwin(const DesktopPlace& place, bool xwayland, double scale) {
  // The installed program carries a file capability, which this kind of machine refuses
  // to exec; a copy carries none.
  const std::filesystem::path copy = place.home / "kwin_wayland";
  std::filesystem::copy_file("/usr/bin/kwin_wayland", copy,
                             std::filesystem::copy_options::overwrite_existing);
  Command command;
  command.argv = {copy.string(),          "--x11-display",  place.display,           "--width",
                  std::to_string(kWidth), "--height",       std::to_string(kHeight), "--socket",
                  kWaylandSocket,         "--no-lockscreen"};
  if (scale != 1) {
    std::ostringstream written;
    written << scale;
    command.argv.insert(command.argv.end(), {"--scale", written.str()});
  }
  command.environment = DesktopEnvironment(place);
  if (xwayland) {
    // Left alone, KWin takes the first free X display for its XWayland; handed one, it
    // takes no number another test may be about to take.
    reserved_ = std::make_unique<ReservedXDisplay>();
    command.argv.insert(command.argv.end(), {"--xwayland", "--xwayland-fd", "3", "--xwayland-fd",
                                             "4", "--xwayland-display", reserved_->name()});
    command.passedFds = {reserved_->fileSocket(), reserved_->abstractSocket()};
  } else {
    // The tests' own clients (a virtual pointer, a window of another program) may use
    // what KWin keeps for its own.
    command.environment["KWIN_WAYLAND_NO_PERMISSION_CHECKS"] = "1";
  }
  command.output = place.evidence / "kwin-wayland.log";
  command.ownGroup = true;
  compositor_ = std::make_unique<ChildProcess>(command);
}

void WaylandSession::StartMutter(const std::string& program, const DesktopPlace& place) {
  // Mutter takes the first two X displays it finds free, with no way to choose: in a
  // mount namespace of its own, with a /tmp of its own, it finds no other test's lock
  // files, and X servers (which also bind the abstract sockets, shared here) still
  // skip the numbers it takes. The test's folder is bound back where it was (the
  // session bus, the runtime folder), found through the shell's working folder. In a
  // chroot (CI's fresh root) "/" is no mount point, so unshare cannot make it private
  // itself: the script does where it can, and there the root's own mounts stay its own.
  const std::string script =
      R"(mount --make-rprivate / 2>/dev/null;)"
      R"( cd "$1" && mount -t tmpfs -o mode=1777 tmpfs /tmp && mkdir -p "$1" /tmp/.X11-unix &&)"
      R"( chmod 1777 /tmp/.X11-unix && mount --no-canonicalize --bind /proc/self/cwd "$1" &&)"
      R"( cd "$1" && shift && exec "$@")";
  Command command;
  command.argv = {"unshare",
                  "-m",
                  "--propagation",
                  "unchanged",
                  "--",
                  "/bin/sh",
                  "-c",
                  script,
                  "sh",
                  place.work.string(),
                  program,
                  "--wayland",
                  "--nested",
                  "--wayland-display",
                  kWaylandSocket};
  command.environment = DesktopEnvironment(place);
  command.environment["MUTTER_DEBUG_DUMMY_MODE_SPECS"] =
      std::to_string(kWidth) + "x" + std::to_string(kHeight);
  command.output = place.evidence / (program + "-wayland.log");
  command.ownGroup = true;
  compositor_ = std::make_unique<ChildProcess>(command);
}

void WaylandSession::WaitForXwayland(const std::string& desktop) {
  pid_t xwayland = 0;
  if (!WaitUntil(
          [&] {
            if (compositor_->ExitCode()) {
              return true;
            }
            // Named once it has exec'd; its command line then names its display.
            xwayland = GroupMember(compositor_->pid(), "Xwayland");
            const std::vector<std::string> arguments =
                xwayland != 0 ? CommandLine(xwayland) : std::vector<std::string>{};
            return arguments.size() > 1 && !arguments[1].empty() && arguments[1][0] == ':';
          },
          kStartTimeout)) {
    throw std::runtime_error(desktop + " started no XWayland");
  }
  if (xwayland == 0) {
    throw std::runtime_error(desktop + " ended at start; its log is in the evidence");
  }
  // Its own command line names its display and, where it asks for one, its cookie file.
  const std::vector<std::string> arguments = CommandLine(xwayland);
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    if (i == 1 && !arguments[i].empty() && arguments[i][0] == ':') {
      clientDisplay_ = arguments[i];
    } else if (arguments[i] == "-auth" && i + 1 < arguments.size()) {
      clientEnvironment_["XAUTHORITY"] = arguments[i + 1];
    }
  }
  if (clientDisplay_.empty()) {
    throw std::runtime_error(desktop + "'s XWayland names no display");
  }
}

}  // namespace tavorin::support
