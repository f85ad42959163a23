// A D-Bus bus of the test's own, session or system: the machine's own is no test's to
// use. GNOME Shell ends at start without a system bus (it asks logind for the
// session); an accessibility bus needs a session to announce itself on.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "support/child_process.h"

namespace tavorin::support {

enum class BusKind { Session, System };

class PrivateBus {
 public:
  // Its socket and settings under `work`, its log in `evidence`; running on return.
  PrivateBus(BusKind kind, const std::filesystem::path& work,
             const std::filesystem::path& evidence);

  // For DBUS_SESSION_BUS_ADDRESS or DBUS_SYSTEM_BUS_ADDRESS.
  [[nodiscard]] std::string Address() const { return "unix:path=" + socket_.string(); }
  // Ends the bus now rather than when this goes.
  void Stop() { daemon_->Stop(); }

 private:
  std::filesystem::path socket_;
  std::unique_ptr<ChildProcess> daemon_;
};

}  // namespace tavorin::support
