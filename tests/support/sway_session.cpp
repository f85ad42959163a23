/*
 * Runs a headless sway under a separate user in a temporary folder and drives it for a test. The
 * constructor prepares folders and settings, starts sway, waits for its socket, then starts the
 * pointer helper and waits for its first answer. Every process is started through AsUser, which
 * switches user, clears the environment and adds the socket's name once it is known. Pointer input
 * goes as text lines down a named pipe and is confirmed by counting answer lines, while
 * screenshots and sway requests are single commands run to their end.
 */
#include "support/sway_session.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "support/wait.h"

namespace tavorin::support {

namespace {

using std::chrono::milliseconds;

// Uses the same number for user and group. Changing a file's owner to another user needs
// privileges, so the test process must have them.
void GiveToUser(const std::filesystem::path& path) {
  if (::chown(path.c_str(), SwaySession::kUser, SwaySession::kUser) != 0) {
    throw std::runtime_error("chown " + path.string());
  }
}

// The program at `program` where sway's user can run it: a build in a home folder others
// may not enter (/root on a fresh machine) is copied once into `folder`, which is theirs.
std::string Runnable(const std::string& program, const std::filesystem::path& folder) {
  const std::filesystem::path path(program);
  // A bare name such as "sway" is left for the PATH lookup.
  if (!path.is_absolute() || path.string().starts_with("/usr/")) {
    return program;
  }
  // The copy is known by its file name alone and reused when present, so different programs run in
  // one session need different file names.
  const std::filesystem::path copy = folder / path.filename();
  if (!std::filesystem::exists(copy)) {
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(path, copy);
    // Mode 0755: the copy belongs to the test process, so sway's user reaches it through the
    // rights for others.
    std::filesystem::permissions(
        copy, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                  std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                  std::filesystem::perms::others_exec);
  }
  return copy.string();
}

// Counts line ends, so a line still being written is not counted yet. A file that does not exist
// yet gives 0.
int LinesIn(const std::filesystem::path& path) {
  std::ifstream in(path);
  return static_cast<int>(
      std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
}

}  // namespace

Image ReadPpm(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int width = 0, height = 0, most = 0;
  in >> magic >> width >> height >> most;
  in.get();  // the one white-space byte before the pixels
  // A maximum of 255 means one byte per colour, which the pixel arithmetic below relies on.
  if (magic != "P6" || most != 255 || width <= 0 || height <= 0) {
    throw std::runtime_error("not an 8-bit binary PPM: " + path.string());
  }
  Image image(width, height);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(width) * height * 3);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Rows follow each other without padding, three bytes a pixel: in an image 4 wide, pixel (1,
      // 2) starts at byte (2 * 4 + 1) * 3 = 27.
      const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 3;
      image.Set(x, y, Rgb{bytes[at], bytes[at + 1], bytes[at + 2]});
    }
  }
  return image;
}

SwaySession::SwaySession(const WaylandTools& tools, double scale)
    : dir_("tavorin-sway"), scale_(scale), tools_(tools) {
  // The session's user writes here too: grim puts its screenshots in this folder.
  GiveToUser(dir_.path());
  home_ = dir_.path() / "home";
  runtime_ = dir_.path() / "runtime";
  std::filesystem::create_directories(home_);
  std::filesystem::create_directories(runtime_);
  GiveToUser(home_);
  GiveToUser(runtime_);
  ::chmod(runtime_.c_str(), 0700);
  const std::filesystem::path config = dir_.path() / "sway.conf";
  {
    // The block closes the stream, so the settings are on disk before sway reads them. The
    // resolution is in physical pixels: at scale 2 it is twice kWidth by twice kHeight, which
    // leaves a logical output of kWidth by kHeight, the size the pointer helper is given.
    std::ofstream out(config);
    // No XWayland: the clock must stand on the layer shell alone.
    out << "xwayland disable\n"
        << "output HEADLESS-1 resolution " << std::lround(kWidth * scale) << "x"
        << std::lround(kHeight * scale) << " position 0 0 scale " << scale << "\n"
        << "default_border none\n"
        << "focus_follows_mouse no\n";
  }
  GiveToUser(config);
  // The headless backend, no input devices and the pixman software renderer let sway run without a
  // screen, seat or GPU. socket_ is still empty, so AsUser passes no WAYLAND_DISPLAY.
  sway_ = std::make_unique<ChildProcess>(AsUser(
      {"sway", "-c", config.string()},
      {{"WLR_BACKENDS", "headless"}, {"WLR_LIBINPUT_NO_DEVICES", "1"}, {"WLR_RENDERER", "pixman"}},
      dir_.path() / "sway.log"));
  // Its socket, then its answer over IPC.
  if (!WaitUntil(
          [&] {
            for (const auto& entry : std::filesystem::directory_iterator(runtime_)) {
              const std::string name = entry.path().filename().string();
              // The lock file beside the socket has the same prefix, as in "wayland-1" and
              // "wayland-1.lock", and must not be taken for it.
              if (name.starts_with("wayland-") && !name.ends_with(".lock")) {
                socket_ = name;
                return true;
              }
            }
            return false;
          },
          kStartTimeout)) {
    throw std::runtime_error("sway made no Wayland socket; see " +
                             (dir_.path() / "sway.log").string());
  }
  // The pipe is made and handed over before the helper starts, because the helper gets its path as
  // an argument.
  pointerPipe_ = dir_.path() / "pointer.pipe";
  pointerAnswers_ = dir_.path() / "pointer.answers";
  ::mkfifo(pointerPipe_.c_str(), 0600);
  GiveToUser(pointerPipe_);
  pointer_ = std::make_unique<ChildProcess>(
      AsUser({tools_.virtualPointer.string(), pointerPipe_.string(), pointerAnswers_.string(),
              std::to_string(kWidth), std::to_string(kHeight)},
             {}, dir_.path() / "pointer.log"));
  if (!WaitUntil([&] { return LinesIn(pointerAnswers_) >= 1; }, kStartTimeout)) {
    throw std::runtime_error("the virtual pointer did not start; see pointer.log");
  }
  // The helper's first line, written without a command, is counted here so that SendPointer waits
  // for the one after it.
  answered_ = 1;
  // Puts the pointer in the last pixel of the output, a known place for each session to start
  // from.
  MovePointer(kWidth - 1, kHeight - 1);
}

// The clients end before the compositor they are connected to. dir_ is declared first and so
// destroyed last, after the processes that use it.
SwaySession::~SwaySession() {
  peer_.reset();
  if (pointer_) {
    pointer_->Stop();
  }
  pointer_.reset();
  if (sway_) {
    sway_->Stop();
  }
}

// Builds the command only; the caller runs it. setpriv drops user, group and extra groups, then
// "env -i" starts from an empty environment. The entries of `environment` come after the defaults,
// so a HOME given there wins over the session's.
Command SwaySession::AsUser(std::vector<std::string> argv,
                            const std::map<std::string, std::string>& environment,
                            const std::filesystem::path& output) const {
  const std::string user = std::to_string(kUser);
  std::vector<std::string> full{"setpriv",
                                "--reuid=" + user,
                                "--regid=" + user,
                                "--clear-groups",
                                "env",
                                "-i",
                                "HOME=" + home_.string(),
                                "XDG_RUNTIME_DIR=" + runtime_.string(),
                                "PATH=/usr/bin:/bin",
                                "LANG=C.UTF-8"};
  if (!socket_.empty()) {
    full.push_back("WAYLAND_DISPLAY=" + socket_);
  }
  for (const auto& [key, value] : environment) {
    full.push_back(std::string(key).append("=").append(value));
  }
  if (!argv.empty()) {
    // Only the program itself is copied when needed; files named in the other arguments must
    // already be within the user's reach.
    argv.front() = Runnable(argv.front(), dir_.path() / "bin");
  }
  full.insert(full.end(), argv.begin(), argv.end());
  Command command;
  command.argv = std::move(full);
  command.output = output;
  return command;
}

// `path` must lie under home_. Missing folders are made one level at a time, since each new one
// would otherwise belong to the test process.
void SwaySession::WriteUserFile(const std::filesystem::path& path, const std::string& text) const {
  std::filesystem::path made = home_;
  for (const auto& part : std::filesystem::relative(path.parent_path(), home_)) {
    made /= part;
    // True only for a folder made just now, so those already there keep their owner and mode.
    if (std::filesystem::create_directory(made)) {
      ::chmod(made.c_str(), 0700);
      GiveToUser(made);
    }
  }
  {
    std::ofstream out(path, std::ios::trunc);
    out << text;
  }
  ::chmod(path.c_str(), 0600);
  GiveToUser(path);
}

Image SwaySession::Screenshot() {
  // The counter gives each shot a fresh name, so an old picture cannot be read as the new one.
  const std::filesystem::path shot = dir_.path() / ("shot-" + std::to_string(shots_++) + ".ppm");
  const CommandResult result = RunCommand(AsUser({"grim", "-t", "ppm", shot.string()}, {}, {}),
                                          milliseconds(20000), dir_.path() / "grim.log");
  if (result.exitCode != 0) {
    throw std::runtime_error("grim failed: " + result.output);
  }
  Image image = ReadPpm(shot);
  std::filesystem::remove(shot);
  return image;
}

// Returns only after the helper has answered, so commands take effect in the order they are sent.
void SwaySession::SendPointer(const std::string& line) {
  {
    // Opening a named pipe for writing blocks until the helper has it open for reading; leaving
    // the block flushes the line and closes the pipe.
    std::ofstream pipe(pointerPipe_);
    pipe << line << "\n";
  }
  // One answer line is expected for each command: after the start the count is 1, so the first
  // move waits for a second line.
  ++answered_;
  if (!WaitUntil([&] { return LinesIn(pointerAnswers_) >= answered_; }, kEffectTimeout,
                 milliseconds(2))) {
    throw std::runtime_error("the virtual pointer did not answer \"" + line + "\"");
  }
}

void SwaySession::MovePointer(int x, int y) {
  SendPointer("move " + std::to_string(x) + " " + std::to_string(y));
}

void SwaySession::Button(int button, bool down) {
  SendPointer(std::string(down ? "down " : "up ") + std::to_string(button));
}

// Nothing here waits for the window to appear, so a caller that depends on it must wait itself.
void SwaySession::StartPeerWindow() {
  peer_ = std::make_unique<ChildProcess>(
      AsUser({tools_.peerWindow.string()}, {}, dir_.path() / "peer.log"));
}

void SwaySession::StopPeerWindow() { peer_.reset(); }

bool SwaySession::Swaymsg(const std::vector<std::string>& arguments) {
  // The IPC socket is found by its prefix in the runtime folder and passed on explicitly, because
  // AsUser clears the environment that swaymsg would read SWAYSOCK from.
  std::string socket;
  for (const auto& entry : std::filesystem::directory_iterator(runtime_)) {
    if (entry.path().filename().string().starts_with("sway-ipc.")) {
      socket = entry.path().string();
    }
  }
  std::vector<std::string> argv{"swaymsg"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  const CommandResult result =
      RunCommand(AsUser(argv, {{"SWAYSOCK", socket}}, {}), std::chrono::milliseconds(10000),
                 dir_.path() / "swaymsg.log");
  return result.exitCode == 0;
}

}  // namespace tavorin::support
