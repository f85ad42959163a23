#include "platform/posix/time_zone_watch.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <utility>

namespace tavorin::posix {

TimeZoneWatch::TimeZoneWatch(std::filesystem::path folder)
    : folder_(std::move(folder)), fd_(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
  // Every way the entry can be replaced or rewritten in place.
  constexpr std::uint32_t kChanges =
      IN_CREATE | IN_MOVED_TO | IN_MOVED_FROM | IN_DELETE | IN_CLOSE_WRITE | IN_ATTRIB;
  if (fd_ && ::inotify_add_watch(fd_.Get(), folder_.c_str(), kChanges) < 0) {
    fd_ = UniqueFd();
  }
  zone_ = TimeZoneFingerprint(folder_);
}

bool TimeZoneWatch::Consume() {
  // Drained whole: a notice left unread would keep the event loop waking.
  alignas(inotify_event) std::array<char, 4096> notices{};
  while (::read(fd_.Get(), notices.data(), notices.size()) > 0) {
  }
  std::string zone = TimeZoneFingerprint(folder_);
  if (zone == zone_) {
    return false;
  }
  zone_ = std::move(zone);
  return true;
}

}  // namespace tavorin::posix
