// A Wayland desktop the native Wayland clock runs on in a test, without XWayland: its
// programs, its screen and a pointer on it, whichever compositor it is (sway headless,
// sway_session.h; KWin nested in an Xvfb, kwin_native_desktop.h).
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/image.h"

namespace tavorin::support {

class NativeWaylandDesktop {
 public:
  static constexpr int kWidth = 1024;  // the output, logical pixels
  static constexpr int kHeight = 768;

  NativeWaylandDesktop() = default;
  virtual ~NativeWaylandDesktop() = default;
  NativeWaylandDesktop(const NativeWaylandDesktop&) = delete;
  NativeWaylandDesktop& operator=(const NativeWaylandDesktop&) = delete;

  // The session's user's home, and a folder for its logs.
  [[nodiscard]] virtual const std::filesystem::path& home() const = 0;
  [[nodiscard]] virtual const std::filesystem::path& folder() const = 0;
  // `argv` as a program of the session, its environment plus `environment`.
  [[nodiscard]] virtual Command AsUser(std::vector<std::string> argv,
                                       const std::map<std::string, std::string>& environment,
                                       const std::filesystem::path& output) const = 0;
  // Writes `text` to `path` (under the home folder) as the user's own file.
  virtual void WriteUserFile(const std::filesystem::path& path, const std::string& text) const = 0;
  // The whole output as the session shows it, in its own pixels (logical times the scale).
  virtual Image Screenshot() = 0;
  // The pointer, in the output's logical pixels; each call returns once the compositor
  // has it.
  virtual void MovePointer(int x, int y) = 0;
  virtual void Button(int button, bool down) = 0;
  void Click(int x, int y, int button = 1) {
    MovePointer(x, y);
    Button(button, true);
    Button(button, false);
  }
  // An ordinary window of another program, as large as the output lets it be: blue until
  // a press reaches it, then red, blue...
  virtual void StartPeerWindow() = 0;
  virtual void StopPeerWindow() = 0;
};

}  // namespace tavorin::support
