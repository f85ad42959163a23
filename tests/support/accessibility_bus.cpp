#include "support/accessibility_bus.h"

#include <atspi/atspi.h>
#include <dbus/dbus.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/wait.h"

namespace tavorin::support {

namespace {

constexpr char kLauncher[] = "/usr/libexec/at-spi-bus-launcher";

// The accessibility bus's address as the launcher gives it to every client of the
// session; empty until the launcher answers.
std::string AskedAddress(const std::string& session) {
  DBusConnection* bus = dbus_connection_open_private(session.c_str(), nullptr);
  if (bus == nullptr) {
    return {};
  }
  std::string address;
  if (dbus_bus_register(bus, nullptr) != 0) {
    DBusMessage* call =
        dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress");
    DBusMessage* reply = call == nullptr
                             ? nullptr
                             : dbus_connection_send_with_reply_and_block(bus, call, 2000, nullptr);
    const char* text = nullptr;
    if (reply != nullptr &&
        dbus_message_get_args(reply, nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID) != 0) {
      address = text;
    }
    if (reply != nullptr) {
      dbus_message_unref(reply);
    }
    if (call != nullptr) {
      dbus_message_unref(call);
    }
  }
  dbus_connection_close(bus);
  dbus_connection_unref(bus);
  return address;
}

// The process behind `name` on `bus`; 0 when the bus does not know it.
pid_t ProcessOf(DBusConnection* bus, const char* name) {
  DBusMessage* call =
      dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                   "org.freedesktop.DBus", "GetConnectionUnixProcessID");
  if (call == nullptr) {
    return 0;
  }
  dbus_message_append_args(call, DBUS_TYPE_STRING, &name, DBUS_TYPE_INVALID);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, 2000, nullptr);
  dbus_message_unref(call);
  dbus_uint32_t pid = 0;
  if (reply != nullptr) {
    dbus_message_get_args(reply, nullptr, DBUS_TYPE_UINT32, &pid, DBUS_TYPE_INVALID);
    dbus_message_unref(reply);
  }
  return static_cast<pid_t>(pid);
}

// Whether `pid` is still a live process whose command line holds `program`.
bool Runs(pid_t pid, const std::string& program) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/stat");
  std::string stat{std::istreambuf_iterator<char>(status), std::istreambuf_iterator<char>()};
  const auto close = stat.rfind(')');
  if (close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z') {
    return false;
  }
  std::ifstream cmdline("/proc/" + std::to_string(pid) + "/cmdline");
  const std::string command{std::istreambuf_iterator<char>(cmdline),
                            std::istreambuf_iterator<char>()};
  return command.find(program) != std::string::npos;
}

// Frees what libatspi hands out.
struct GFreeString {
  void operator()(gchar* text) const { g_free(text); }
};
struct Unref {
  void operator()(void* object) const { g_object_unref(object); }
};
template <typename T>
using GObjectPtr = std::unique_ptr<T, Unref>;

}  // namespace

std::string AccessibilityBus::SessionAddress() const {
  return "unix:path=" + sessionSocket_.string();
}

AccessibilityBus::AccessibilityBus(const std::string& display, const std::filesystem::path& work,
                                   const std::filesystem::path& evidence)
    : sessionSocket_(work / "session-bus") {
  Command session;
  session.argv = {"dbus-daemon", "--session", "--nofork",
                  "--address=unix:path=" + sessionSocket_.string()};
  session.output = evidence / "session-bus.log";
  session_ = std::make_unique<ChildProcess>(session);
  if (!WaitUntil([&] { return std::filesystem::exists(sessionSocket_); }, kStartTimeout,
                 std::chrono::milliseconds(20))) {
    throw std::runtime_error("the private D-Bus session did not start");
  }

  // The launcher keeps its socket in the runtime folder, which must be the user's alone.
  const std::filesystem::path runtime = work / "accessibility-runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  Command launcher;
  launcher.argv = {kLauncher, "--launch-immediately"};
  launcher.environment = {{"DISPLAY", display},
                          {"DBUS_SESSION_BUS_ADDRESS", SessionAddress()},
                          {"XDG_RUNTIME_DIR", runtime.string()}};
  launcher.output = evidence / "accessibility-bus.log";
  launcher_ = std::make_unique<ChildProcess>(launcher);
  // Once it answers, it holds its name on the session: a program started from now on
  // finds this launcher's bus, never one the session would start for it.
  if (!WaitUntil([&] { return !(address_ = AskedAddress(SessionAddress())).empty(); },
                 kStartTimeout, std::chrono::milliseconds(50))) {
    throw std::runtime_error("the accessibility bus did not start");
  }
}

AccessibilityBus::~AccessibilityBus() {
  if (clientStarted_) {
    atspi_exit();
  }
  launcher_->Stop();  // it ends the bus it started; the registry ends with its bus
  for (const pid_t pid : helpers_) {
    if (Runs(pid, "dbus-daemon") || Runs(pid, "at-spi2-registryd")) {
      kill(pid, SIGTERM);
    }
  }
  session_->Stop();
}

std::map<std::string, std::string> AccessibilityBus::ProgramEnvironment() const {
  return {{"DBUS_SESSION_BUS_ADDRESS", SessionAddress()},
          {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}};
}

void AccessibilityBus::NoteHelpers() {
  DBusConnection* bus = atspi_get_a11y_bus();
  for (const char* name : {"org.freedesktop.DBus", "org.a11y.atspi.Registry"}) {
    if (const pid_t pid = ProcessOf(bus, name); pid > 0) {
      helpers_.push_back(pid);
    }
  }
}

std::optional<std::string> AccessibilityBus::ShownTooltip() {
  if (!clientStarted_) {
    // libatspi finds the bus through the environment; one bus per test process at a time.
    setenv("AT_SPI_BUS_ADDRESS", address_.c_str(), 1);
    if (atspi_init() > 1) {
      throw std::runtime_error("libatspi could not start");
    }
    clientStarted_ = true;
    NoteHelpers();
  }
  GObjectPtr<AtspiAccessible> desktop(atspi_get_desktop(0));
  if (!desktop) {
    return std::nullopt;
  }
  // Asked afresh each time: a client without a main loop never hears of changes.
  atspi_accessible_set_cache_mask(desktop.get(), ATSPI_CACHE_NONE);
  const gint programs = atspi_accessible_get_child_count(desktop.get(), nullptr);
  for (gint p = 0; p < programs; ++p) {
    GObjectPtr<AtspiAccessible> program(
        atspi_accessible_get_child_at_index(desktop.get(), p, nullptr));
    if (!program) {
      continue;
    }
    atspi_accessible_set_cache_mask(program.get(), ATSPI_CACHE_NONE);
    const gint windows = atspi_accessible_get_child_count(program.get(), nullptr);
    for (gint w = 0; w < windows; ++w) {
      GObjectPtr<AtspiAccessible> window(
          atspi_accessible_get_child_at_index(program.get(), w, nullptr));
      if (!window || atspi_accessible_get_role(window.get(), nullptr) != ATSPI_ROLE_TOOL_TIP) {
        continue;
      }
      GObjectPtr<AtspiStateSet> states(atspi_accessible_get_state_set(window.get()));
      if (!states || !atspi_state_set_contains(states.get(), ATSPI_STATE_SHOWING)) {
        continue;
      }
      std::unique_ptr<gchar, GFreeString> name(atspi_accessible_get_name(window.get(), nullptr));
      return name ? std::string(name.get()) : std::string();
    }
  }
  return std::nullopt;
}

}  // namespace tavorin::support
