// sway, wlroots' compositor, headless, for the native Wayland clock: run as a user of
// its own (sway refuses root), with a runtime folder and home of its own under the
// test's folder, a virtual pointer for input and grim for its screen. Every program of
// the session runs as that user, with only the session's environment.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/image.h"
#include "support/native_wayland_desktop.h"
#include "support/temp_dir.h"

namespace tavorin::support {

// The tests' own Wayland clients.
struct WaylandTools {
  std::filesystem::path virtualPointer;  // tavorin_virtual_pointer
  std::filesystem::path peerWindow;      // tavorin_peer_window
};

class SwaySession final : public NativeWaylandDesktop {
 public:
  // Not root and no one's login: the session's files are its alone.
  static constexpr uid_t kUser = 43131;

  // Started and answering, with its pointer; `scale` is the output's (1 or 2).
  SwaySession(const WaylandTools& tools, double scale);
  ~SwaySession() override;

  [[nodiscard]] double scale() const { return scale_; }
  [[nodiscard]] const std::filesystem::path& home() const override { return home_; }
  [[nodiscard]] const std::filesystem::path& folder() const override { return dir_.path(); }
  [[nodiscard]] Command AsUser(std::vector<std::string> argv,
                               const std::map<std::string, std::string>& environment,
                               const std::filesystem::path& output) const override;
  void WriteUserFile(const std::filesystem::path& path, const std::string& text) const override;
  // As grim takes it.
  Image Screenshot() override;
  void MovePointer(int x, int y) override;
  void Button(int button, bool down) override;
  // sway tiles it over the whole output.
  void StartPeerWindow() override;
  void StopPeerWindow() override;
  // Asks sway through its IPC, as `swaymsg ARGUMENTS...` does; true when it did it.
  bool Swaymsg(const std::vector<std::string>& arguments);

 private:
  void SendPointer(const std::string& line);

  TempDir dir_;
  std::filesystem::path home_;
  std::filesystem::path runtime_;
  std::string socket_;
  double scale_;
  WaylandTools tools_;
  std::unique_ptr<ChildProcess> sway_;
  std::unique_ptr<ChildProcess> pointer_;
  std::unique_ptr<ChildProcess> peer_;
  std::filesystem::path pointerPipe_;
  std::filesystem::path pointerAnswers_;
  int answered_ = 0;
  int shots_ = 0;
};

// A binary PPM (P6, 8 bits), as grim -t ppm writes it.
Image ReadPpm(const std::filesystem::path& path);

}  // namespace tavorin::support
