#include "support/system_bus.h"

#include <fstream>
#include <stdexcept>

#include "support/wait.h"

namespace tavorin::support {

SystemBus::SystemBus(const std::filesystem::path& work, const std::filesystem::path& evidence)
    : socket_(work / "system-bus-socket") {
  // Anyone may own and call anything: only the desktop under test is on it. No service
  // starts by itself, so nothing outlives the bus.
  const std::filesystem::path config = work / "system-bus.conf";
  std::ofstream(config)
      << R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>system</type>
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
  command.output = evidence / "system-bus.log";
  daemon_ = std::make_unique<ChildProcess>(command);
  if (!WaitUntil([&] { return std::filesystem::exists(socket_); }, kStartTimeout,
                 std::chrono::milliseconds(20))) {
    throw std::runtime_error("the private system bus did not start");
  }
}

}  // namespace tavorin::support
