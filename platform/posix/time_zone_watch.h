// Notices when the system's time zone changes: tzdata and timedatectl rename a
// new `localtime` link or file over the old one, so the folder is watched, and a
// change of that entry is told from the folder's other traffic.
#pragma once

#include <filesystem>
#include <string>

#include "platform/posix/time_zone_file.h"
#include "platform/posix/unique_fd.h"

namespace tavorin::posix {

class TimeZoneWatch {
 public:
  // Watching at once; Fd() is -1 where the folder cannot be watched.
  explicit TimeZoneWatch(std::filesystem::path folder = kLocalTimeFolder);

  [[nodiscard]] int Fd() const { return fd_.Get(); }
  // Call when Fd() is readable: takes every pending notice (the descriptor is
  // quiet afterwards) and is true when the zone is another one than before.
  bool Consume();

 private:
  std::filesystem::path folder_;
  UniqueFd fd_;
  std::string zone_;
};

}  // namespace tavorin::posix
