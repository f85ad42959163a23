// Which time zone the system is set to, as a value that changes when the zone
// does: the `localtime` entry's link target and its file identity.
#pragma once

#include <filesystem>
#include <string>

namespace tavorin::posix {

inline constexpr const char* kLocalTimeFolder = "/etc";

std::string TimeZoneFingerprint(const std::filesystem::path& folder = kLocalTimeFolder);

}  // namespace tavorin::posix
