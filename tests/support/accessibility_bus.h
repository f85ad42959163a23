// The desktop's accessibility bus (AT-SPI) for one test's display, as a running screen
// reader has it: a private D-Bus session, at-spi2-core's bus launcher on it, and the
// test as the assistive client. A program started with ProgramEnvironment() puts its
// widgets on the bus; the test reads them as a screen reader would. Every process it
// starts, and those they start for it (the accessibility bus, its registry), end with
// it, by their ids.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"

struct DBusConnection;

namespace tavorin::support {

class AccessibilityBus {
 public:
  // For the display `display` names. Logs go to `evidence`, sockets under `work`.
  AccessibilityBus(const std::string& display, const std::filesystem::path& work,
                   const std::filesystem::path& evidence);
  ~AccessibilityBus();
  AccessibilityBus(const AccessibilityBus&) = delete;
  AccessibilityBus& operator=(const AccessibilityBus&) = delete;

  // What a program needs in its environment to put itself on the bus (Qt's bridge,
  // switched on as a running screen reader switches it on).
  [[nodiscard]] std::map<std::string, std::string> ProgramEnvironment() const;
  // The text of the tooltip some program on the bus shows now; nothing when none shows.
  std::optional<std::string> ShownTooltip();

 private:
  // The bus and its registry, which the launcher and the bus start: found by asking the
  // bus, so that they can be ended by their ids should they outlive the launcher.
  void NoteHelpers();
  [[nodiscard]] std::string SessionAddress() const;

  std::filesystem::path sessionSocket_;
  std::unique_ptr<ChildProcess> session_;
  std::unique_ptr<ChildProcess> launcher_;
  std::string address_;  // the accessibility bus
  std::vector<pid_t> helpers_;
  DBusConnection* client_ = nullptr;  // the test's own, as an assistive client
};

}  // namespace tavorin::support
