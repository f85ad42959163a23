// Where a Linux desktop keeps a user's configuration.
#pragma once

#include <filesystem>

namespace tavorin::posix {

// $XDG_CONFIG_HOME when it is an absolute path (the base directory rules ignore a
// relative one), else ~/.config.
std::filesystem::path ConfigHome();

}  // namespace tavorin::posix
