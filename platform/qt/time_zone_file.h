// Which time zone the system is set to, as a value that changes when the zone
// does: /etc/localtime's link target and its file identity.
#pragma once

#include <string>

namespace tavorin::qt {

inline constexpr const char* kLocalTimeFolder = "/etc";

std::string TimeZoneFingerprint();

}  // namespace tavorin::qt
