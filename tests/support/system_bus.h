// A system bus of the test's own: GNOME Shell ends at start without one (it asks
// logind for the session), and the machine's own is no test's to use.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "support/child_process.h"

namespace tavorin::support {

class SystemBus {
 public:
  // Its socket and settings under `work`, its log in `evidence`; running on return.
  SystemBus(const std::filesystem::path& work, const std::filesystem::path& evidence);

  // For DBUS_SYSTEM_BUS_ADDRESS.
  [[nodiscard]] std::string Address() const { return "unix:path=" + socket_.string(); }

 private:
  std::filesystem::path socket_;
  std::unique_ptr<ChildProcess> daemon_;
};

}  // namespace tavorin::support
