#include "support/accessibility_bus.h"

#include <atspi/atspi-constants.h>
#include <dbus/dbus.h>
#include <signal.h>

#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "support/wait.h"

namespace tavorin::support {

namespace {

constexpr char kLauncher[] = "/usr/libexec/at-spi-bus-launcher";
// The registry's root: its children are the programs on the bus.
AccessibleObject Desktop() {
  return {"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"};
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

// One call on `bus`, its reply or nothing; `arguments` appends the call's arguments.
template <typename Arguments>
std::unique_ptr<DBusMessage, decltype(&dbus_message_unref)> Call(
    DBusConnection* bus, const char* destination, const char* path, const char* interface,
    const char* method, Arguments arguments) {
  std::unique_ptr<DBusMessage, decltype(&dbus_message_unref)> call(
      dbus_message_new_method_call(destination, path, interface, method), dbus_message_unref);
  if (!call) {
    return {nullptr, dbus_message_unref};
  }
  arguments(call.get());
  return {dbus_connection_send_with_reply_and_block(bus, call.get(), 5000, nullptr),
          dbus_message_unref};
}

// Calls `each` with the first field of every struct in `reply`'s array of structs; the
// next fields follow with dbus_message_iter_next.
template <typename Each>
void ForEachStruct(DBusMessage* reply, Each each) {
  DBusMessageIter list, entry, field;
  if (reply == nullptr || !dbus_message_iter_init(reply, &list) ||
      dbus_message_iter_get_arg_type(&list) != DBUS_TYPE_ARRAY) {
    return;
  }
  for (dbus_message_iter_recurse(&list, &entry);
       dbus_message_iter_get_arg_type(&entry) == DBUS_TYPE_STRUCT; dbus_message_iter_next(&entry)) {
    dbus_message_iter_recurse(&entry, &field);
    each(field);
  }
}

// An accessible object's children, as (bus, path) pairs.
std::vector<AccessibleObject> ChildrenOf(DBusConnection* bus, const AccessibleObject& object) {
  std::vector<AccessibleObject> children;
  const auto reply = Call(bus, object.bus.c_str(), object.path.c_str(), "org.a11y.atspi.Accessible",
                          "GetChildren", [](DBusMessage*) {});
  ForEachStruct(reply.get(), [&](DBusMessageIter& field) {
    const char* name = nullptr;
    const char* path = nullptr;
    dbus_message_iter_get_basic(&field, &name);
    dbus_message_iter_next(&field);
    dbus_message_iter_get_basic(&field, &path);
    children.push_back({name, path});
  });
  return children;
}

dbus_uint32_t RoleOf(DBusConnection* bus, const AccessibleObject& object) {
  const auto reply = Call(bus, object.bus.c_str(), object.path.c_str(), "org.a11y.atspi.Accessible",
                          "GetRole", [](DBusMessage*) {});
  dbus_uint32_t role = ATSPI_ROLE_INVALID;
  if (reply) {
    dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_UINT32, &role, DBUS_TYPE_INVALID);
  }
  return role;
}

bool Showing(DBusConnection* bus, const AccessibleObject& object) {
  const auto reply = Call(bus, object.bus.c_str(), object.path.c_str(), "org.a11y.atspi.Accessible",
                          "GetState", [](DBusMessage*) {});
  DBusMessageIter list, word;
  if (!reply || !dbus_message_iter_init(reply.get(), &list) ||
      dbus_message_iter_get_arg_type(&list) != DBUS_TYPE_ARRAY) {
    return false;
  }
  // The states as a bit set, 32 of them to a word.
  dbus_message_iter_recurse(&list, &word);
  for (int index = 0; dbus_message_iter_get_arg_type(&word) == DBUS_TYPE_UINT32;
       ++index, dbus_message_iter_next(&word)) {
    dbus_uint32_t bits = 0;
    dbus_message_iter_get_basic(&word, &bits);
    if (index == ATSPI_STATE_SHOWING / 32 && (bits >> (ATSPI_STATE_SHOWING % 32) & 1U) != 0) {
      return true;
    }
  }
  return false;
}

// A text property of the Accessible interface ("Name", "Description").
std::string TextOf(DBusConnection* bus, const AccessibleObject& object, const char* property) {
  const auto reply =
      Call(bus, object.bus.c_str(), object.path.c_str(), "org.freedesktop.DBus.Properties", "Get",
           [property](DBusMessage* call) {
             const char* interface = "org.a11y.atspi.Accessible";
             dbus_message_append_args(call, DBUS_TYPE_STRING, &interface, DBUS_TYPE_STRING,
                                      &property, DBUS_TYPE_INVALID);
           });
  DBusMessageIter variant, value;
  const char* text = "";
  if (reply && dbus_message_iter_init(reply.get(), &variant) &&
      dbus_message_iter_get_arg_type(&variant) == DBUS_TYPE_VARIANT) {
    dbus_message_iter_recurse(&variant, &value);
    if (dbus_message_iter_get_arg_type(&value) == DBUS_TYPE_STRING) {
      dbus_message_iter_get_basic(&value, &text);
    }
  }
  return text;
}

// Where the object lies on the screen; nothing when it has no place (no Component).
std::optional<Rect> ExtentsOf(DBusConnection* bus, const AccessibleObject& object) {
  const auto reply =
      Call(bus, object.bus.c_str(), object.path.c_str(), "org.a11y.atspi.Component", "GetExtents",
           [](DBusMessage* call) {
             const dbus_uint32_t screen = ATSPI_COORD_TYPE_SCREEN;
             dbus_message_append_args(call, DBUS_TYPE_UINT32, &screen, DBUS_TYPE_INVALID);
           });
  DBusMessageIter box, field;
  if (!reply || !dbus_message_iter_init(reply.get(), &box) ||
      dbus_message_iter_get_arg_type(&box) != DBUS_TYPE_STRUCT) {
    return std::nullopt;
  }
  std::array<dbus_int32_t, 4> values{};
  dbus_message_iter_recurse(&box, &field);
  for (dbus_int32_t& value : values) {
    if (dbus_message_iter_get_arg_type(&field) != DBUS_TYPE_INT32) {
      return std::nullopt;
    }
    dbus_message_iter_get_basic(&field, &value);
    dbus_message_iter_next(&field);
  }
  return Rect{values[0], values[1], values[2], values[3]};
}

// The names of the object's actions, in the order DoAction numbers them.
std::vector<std::string> ActionsOf(DBusConnection* bus, const AccessibleObject& object) {
  std::vector<std::string> actions;
  const auto reply = Call(bus, object.bus.c_str(), object.path.c_str(), "org.a11y.atspi.Action",
                          "GetActions", [](DBusMessage*) {});
  ForEachStruct(reply.get(), [&](DBusMessageIter& field) {
    const char* name = nullptr;  // then its description and key binding
    dbus_message_iter_get_basic(&field, &name);
    actions.emplace_back(name);
  });
  return actions;
}

// The accessibility bus's address as the launcher gives it to every client of the
// session; empty until the launcher answers.
std::string AskedAddress(const std::string& session) {
  DBusConnection* bus = dbus_connection_open_private(session.c_str(), nullptr);
  if (bus == nullptr) {
    return {};
  }
  const char* text = nullptr;
  std::string address;
  if (dbus_bus_register(bus, nullptr) != 0) {
    const auto reply = Call(bus, "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                            [](DBusMessage*) {});
    if (reply &&
        dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_STRING, &text, DBUS_TYPE_INVALID)) {
      address = text;
    }
  }
  dbus_connection_close(bus);
  dbus_connection_unref(bus);
  return address;
}

}  // namespace

std::string AccessibilityBus::SessionAddress() const { return session_.Address(); }

AccessibilityBus::AccessibilityBus(const std::string& display, const std::filesystem::path& work,
                                   const std::filesystem::path& evidence)
    : session_(BusKind::Session, work, evidence) {
  // The launcher keeps its socket in the runtime folder, which must be the user's alone.
  const std::filesystem::path runtime = work / "accessibility-runtime";
  std::filesystem::create_directories(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  Command launcher;
  launcher.argv = {kLauncher, "--launch-immediately"};
  // Its switch (org.a11y.Status IsEnabled, which a screen reader turns on) is kept in
  // GSettings: in memory, as the private session has no dconf to write it to.
  launcher.environment = {{"DISPLAY", display},
                          {"DBUS_SESSION_BUS_ADDRESS", SessionAddress()},
                          {"XDG_RUNTIME_DIR", runtime.string()},
                          {"GSETTINGS_BACKEND", "memory"}};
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
  if (client_ != nullptr) {
    dbus_connection_close(client_);
    dbus_connection_unref(client_);
  }
  launcher_->Stop();  // it ends the bus it started; the registry ends with its bus
  for (const pid_t pid : helpers_) {
    if (Runs(pid, "dbus-daemon") || Runs(pid, "at-spi2-registryd")) {
      kill(pid, SIGTERM);
    }
  }
  session_.Stop();
}

std::map<std::string, std::string> AccessibilityBus::ProgramEnvironment() const {
  return {{"DBUS_SESSION_BUS_ADDRESS", SessionAddress()},
          {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"}};
}

void AccessibilityBus::NoteHelpers() {
  for (const char* name : {"org.freedesktop.DBus", "org.a11y.atspi.Registry"}) {
    if (const pid_t pid = ProcessOf(client_, name); pid > 0) {
      helpers_.push_back(pid);
    }
  }
}

DBusConnection* AccessibilityBus::Client() {
  if (client_ == nullptr) {
    // A connection of this bus's own: nothing is shared with another test's bus.
    client_ = dbus_connection_open_private(address_.c_str(), nullptr);
    if (client_ == nullptr || dbus_bus_register(client_, nullptr) == 0) {
      throw std::runtime_error("cannot connect to the accessibility bus " + address_);
    }
    // The first question starts the registry, which lists the programs on the bus.
    ChildrenOf(client_, Desktop());
    NoteHelpers();
  }
  return client_;
}

std::optional<std::string> AccessibilityBus::ShownTooltip() {
  for (const AccessibleObject& program : ChildrenOf(Client(), Desktop())) {
    for (const AccessibleObject& window : ChildrenOf(client_, program)) {
      if (RoleOf(client_, window) == ATSPI_ROLE_TOOL_TIP && Showing(client_, window)) {
        return TextOf(client_, window, "Name");
      }
    }
  }
  return std::nullopt;
}

std::vector<AccessibleObject> AccessibilityBus::Programs() {
  return ChildrenOf(Client(), Desktop());
}

std::vector<AccessibleObject> AccessibilityBus::Children(const AccessibleObject& object) {
  return ChildrenOf(Client(), object);
}

AccessibleFacts AccessibilityBus::Facts(const AccessibleObject& object) {
  DBusConnection* bus = Client();
  return {RoleOf(bus, object),  TextOf(bus, object, "Name"), TextOf(bus, object, "Description"),
          Showing(bus, object), ExtentsOf(bus, object),      ActionsOf(bus, object)};
}

bool AccessibilityBus::DoAction(const AccessibleObject& object, int index) {
  const auto reply =
      Call(Client(), object.bus.c_str(), object.path.c_str(), "org.a11y.atspi.Action", "DoAction",
           [index](DBusMessage* call) {
             const dbus_int32_t number = index;
             dbus_message_append_args(call, DBUS_TYPE_INT32, &number, DBUS_TYPE_INVALID);
           });
  dbus_bool_t done = 0;
  return reply &&
         dbus_message_get_args(reply.get(), nullptr, DBUS_TYPE_BOOLEAN, &done, DBUS_TYPE_INVALID) &&
         done != 0;
}

void AccessibilityBus::ListenToObjectEvents() {
  DBusConnection* bus = Client();
  dbus_bus_add_match(bus, "type='signal',interface='org.a11y.atspi.Event.Object'", nullptr);
  // The registry tells every program that a client listens; each sends from then on.
  const auto reply =
      Call(bus, "org.a11y.atspi.Registry", "/org/a11y/atspi/registry", "org.a11y.atspi.Registry",
           "RegisterEvent", [](DBusMessage* call) {
             const char* events = "object:";
             const char* anyProgram = "";
             DBusMessageIter arguments, none;
             dbus_message_iter_init_append(call, &arguments);
             dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &events);
             dbus_message_iter_open_container(&arguments, DBUS_TYPE_ARRAY, "s", &none);
             dbus_message_iter_close_container(&arguments, &none);
             dbus_message_iter_append_basic(&arguments, DBUS_TYPE_STRING, &anyProgram);
           });
  if (!reply || dbus_message_get_type(reply.get()) == DBUS_MESSAGE_TYPE_ERROR) {
    throw std::runtime_error("the registry took no listener for object events");
  }
}

std::vector<HeardEvent> AccessibilityBus::Heard() {
  DBusConnection* bus = Client();
  dbus_connection_read_write(bus, 0);
  while (DBusMessage* message = dbus_connection_pop_message(bus)) {
    if (dbus_message_get_type(message) == DBUS_MESSAGE_TYPE_SIGNAL &&
        dbus_message_has_interface(message, "org.a11y.atspi.Event.Object")) {
      const char* detail = "";
      dbus_int32_t value = 0;
      dbus_message_get_args(message, nullptr, DBUS_TYPE_STRING, &detail, DBUS_TYPE_INT32, &value,
                            DBUS_TYPE_INVALID);
      heard_.push_back({dbus_message_get_member(message),
                        detail,
                        value,
                        {dbus_message_get_sender(message), dbus_message_get_path(message)}});
    }
    dbus_message_unref(message);
  }
  return heard_;
}

}  // namespace tavorin::support
