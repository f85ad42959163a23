// The desktop's accessibility bus (AT-SPI) for one test's display, as a running screen
// reader has it: a private D-Bus session, at-spi2-core's bus launcher on it, and the
// test as the assistive client. A program started with ProgramEnvironment() puts its
// widgets on the bus; the test reads them as a screen reader would. Every process it
// starts, and those they start for it (the accessibility bus, its registry), end with
// it, by their ids.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/geometry.h"
#include "support/private_bus.h"

struct DBusConnection;

namespace tavorin::support {

// One object on the bus as AT-SPI addresses it: its program's bus name and its path.
struct AccessibleObject {
  std::string bus;
  std::string path;
};

// What an assistive client reads of one object.
struct AccessibleFacts {
  std::uint32_t role = 0;  // an AtspiRole
  std::string name;
  std::string description;
  bool showing = false;
  std::optional<Rect> extents;       // on the screen, X pixels; nothing when it has no place
  std::vector<std::string> actions;  // numbered as DoAction numbers them
};

// An event a program sent by itself, as a screen reader hears it.
struct HeardEvent {
  std::string kind;    // the signal: "PropertyChange", "StateChanged", ...
  std::string detail;  // what changed: "accessible-name", "showing", ...
  int value = 0;       // a state's new value (1 set, 0 cleared)
  AccessibleObject object;
};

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
  // The session's own bus, for the desktop's programs (a window manager, say).
  [[nodiscard]] std::string SessionAddress() const;
  // The text of the tooltip some program on the bus shows now; nothing when none shows.
  std::optional<std::string> ShownTooltip();

  // The tree a screen reader walks: the programs on the bus, their windows, the widgets.
  std::vector<AccessibleObject> Programs();
  std::vector<AccessibleObject> Children(const AccessibleObject& object);
  AccessibleFacts Facts(const AccessibleObject& object);
  // Does `object`'s action number `index`; whether the program said it did.
  bool DoAction(const AccessibleObject& object, int index);
  // From now on the programs send every object event (names, states, children), as they
  // do once a screen reader listens, and this client hears them.
  void ListenToObjectEvents();
  // Every object event heard since ListenToObjectEvents(), oldest first.
  std::vector<HeardEvent> Heard();

 private:
  // The bus and its registry, which the launcher and the bus start: found by asking the
  // bus, so that they can be ended by their ids should they outlive the launcher.
  void NoteHelpers();
  // The test's connection as an assistive client, made at the first question.
  DBusConnection* Client();

  PrivateBus session_;
  std::unique_ptr<ChildProcess> launcher_;
  std::string address_;  // the accessibility bus
  std::vector<pid_t> helpers_;
  DBusConnection* client_ = nullptr;  // the test's own, as an assistive client
  std::vector<HeardEvent> heard_;
};

}  // namespace tavorin::support
