/*
 * Runs TurnOffSessionBusAutolaunch against a table of environments and checks both what it returns
 * and what DBUS_SESSION_BUS_ADDRESS holds afterwards. Each case first puts something, or nothing,
 * at `bus` in a scratch folder, then sets or unsets the two variables, and only then makes the
 * call. The environment belongs to the whole process, so guard objects put the old values back
 * when the test body ends.
 */
#include "platform/posix/session_bus.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/posix/unique_fd.h"
#include "tests/posix/scratch_folder.h"

namespace tavorin::posix {
namespace {

// One environment variable set or unset for a test's length, then restored.
class EnvironmentVariable {
 public:
  // The old value is copied before Set runs, since setenv may invalidate the pointer getenv gave.
  // A variable that was unset leaves saved_ without a value, so the destructor unsets it again;
  // one that was set to "" comes back as "".
  EnvironmentVariable(const char* name, const std::optional<std::string>& value) : name_(name) {
    if (const char* old = std::getenv(name)) {
      saved_ = old;
    }
    Set(value);
  }
  ~EnvironmentVariable() { Set(saved_); }
  EnvironmentVariable(const EnvironmentVariable&) = delete;
  EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

 private:
  void Set(const std::optional<std::string>& value) {
    if (value) {
      ::setenv(name_, value->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // Only the pointer is kept, so the name must outlive the guard; a string literal does.
  const char* name_;
  std::optional<std::string> saved_;
};

// What the runtime folder holds under the name `bus`.
enum class UserBus { None, Socket, SocketOfAnotherUser, RegularFile, LinkToSocket };

// For both optionals, no value means the variable is unset, while "" means it is set to an empty
// text. The two are different cases with different outcomes.
struct BusCase {
  const char* name;
  std::optional<std::string> address;  // DBUS_SESSION_BUS_ADDRESS, unset when empty
  bool runtimeFolder;                  // XDG_RUNTIME_DIR set to the scratch folder
  UserBus userBus;
  std::optional<std::string> expected;  // the address Qt's libdbus then sees
};

// Binding is what creates the socket's entry at `path`. The result holds no descriptor when the
// socket cannot be made or bound, which callers must check.
UniqueFd ListeningSocket(const std::filesystem::path& path) {
  UniqueFd fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // The struct starts zeroed and its last byte is never copied over, so sun_path stays terminated.
  std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
  if (!fd || ::bind(fd.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0) {
    return UniqueFd();
  }
  return fd;
}

class SessionBusTest : public ::testing::TestWithParam<BusCase> {};

TEST_P(SessionBusTest, AutolaunchIsTurnedOffOnlyWhereLibdbusWouldFindNoBus) {
  const BusCase& c = GetParam();
  const testing::ScratchFolder runtime;
  const auto bus = runtime.path() / "bus";
  // Declared outside the switch so that the descriptor stays open until after the call under test.
  UniqueFd socket;
  switch (c.userBus) {
    case UserBus::None:
      break;
    case UserBus::Socket:
    case UserBus::SocketOfAnotherUser:
      socket = ListeningSocket(bus);
      ASSERT_TRUE(socket) << "no socket at " << bus;
      if (c.userBus == UserBus::SocketOfAnotherUser && ::chown(bus.c_str(), 65534, 65534) != 0) {
        GTEST_SKIP() << "giving the socket to another user needs root";
      }
      break;
    case UserBus::RegularFile:
      testing::WriteFile(bus, "");
      break;
    case UserBus::LinkToSocket:
      // The socket gets another name, so `bus` itself is only a link; the table expects autolaunch
      // to be turned off even though the link leads to a socket.
      socket = ListeningSocket(runtime.path() / "real-bus");
      ASSERT_TRUE(socket);
      std::filesystem::create_symlink(runtime.path() / "real-bus", bus);
      break;
  }
  const EnvironmentVariable address("DBUS_SESSION_BUS_ADDRESS", c.address);
  // Without a runtime folder the variable is unset, not left alone, or the folder of the session
  // running the tests would decide the case.
  const EnvironmentVariable runtimeDir(
      "XDG_RUNTIME_DIR",
      c.runtimeFolder ? std::optional<std::string>(runtime.path().string()) : std::nullopt);

  // The call must return true exactly when it changed the address: NoRuntimeFolder goes from unset
  // to "disabled:" and expects true, UserBusSocket stays unset and expects false.
  EXPECT_EQ(TurnOffSessionBusAutolaunch(), c.expected != c.address);
  const char* after = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  EXPECT_EQ(after != nullptr ? std::optional<std::string>(after) : std::nullopt, c.expected);
}

const std::optional<std::string> kUnset;
const std::string kOff = "disabled:";

// The first three cases set an address, even an empty one, and expect it back untouched. The names
// become part of the test names, so each must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Sessions, SessionBusTest,
    ::testing::Values(BusCase{"AddressGiven", "unix:path=/run/user/1000/bus", true, UserBus::None,
                              "unix:path=/run/user/1000/bus"},
                      BusCase{"AutolaunchAskedForByName", "autolaunch:", false, UserBus::None,
                              "autolaunch:"},
                      BusCase{"EmptyAddressIsTheUsers", "", false, UserBus::None, ""},
                      BusCase{"UserBusSocket", kUnset, true, UserBus::Socket, kUnset},
                      BusCase{"NoRuntimeFolder", kUnset, false, UserBus::None, kOff},
                      BusCase{"RuntimeFolderWithoutBus", kUnset, true, UserBus::None, kOff},
                      BusCase{"BusOfAnotherUser", kUnset, true, UserBus::SocketOfAnotherUser, kOff},
                      BusCase{"BusIsAFile", kUnset, true, UserBus::RegularFile, kOff},
                      BusCase{"BusIsALink", kUnset, true, UserBus::LinkToSocket, kOff}),
    [](const ::testing::TestParamInfo<BusCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tavorin::posix
