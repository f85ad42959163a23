#include "support/private_bus.h"

#include <fstream>
#include <stdexcept>

#include "support/wait.h"

namespace tavorin::support {

PrivateBus::PrivateBus(BusKind kind, const std::filesystem::path& work,
                       const std::filesystem::path& evidence) {
  const std::string name = kind == BusKind::System ? "system" : "session";
  socket_ = work / (name + "-bus-socket");
  // Anyone may own and call anything: only the programs under test are on it. No
  // service starts by itself, so nothing outlives the bus, and a question sent before a
  // helper holds its name cannot start a helper of the bus's own instead.
  const std::filesystem::path config = work / (name + "-bus.conf");
  std::ofstream(config)
      << R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>)"
      << name << R"(</type>
  <listen>unix:path=)"
      << socket_.string() << R"(</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";
  Command command;
  command.argv = {"dbus-daemon", "--nofork", "--config-file=" + config.string()};
  command.output = evidence / (name + "-bus.log");
  daemon_ = std::make_unique<ChildProcess>(command);
  if (!WaitUntil([&] { return std::filesystem::exists(socket_); }, kStartTimeout,
                 std::chrono::milliseconds(20))) {
    throw std::runtime_error("the private " + name + " bus did not start");
  }
}

}  // namespace tavorin::support
