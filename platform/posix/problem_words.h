// Why a file could not be written, in a few plain words for the user.
#pragma once

#include <string>
#include <system_error>

namespace tavorin::posix {

std::string ReasonFor(std::error_code error);

}  // namespace tavorin::posix
