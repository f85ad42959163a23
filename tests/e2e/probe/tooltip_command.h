// Lists every tool of the tooltip controls on the thread of a window in another
// process, with each tool's text.
#pragma once

#include <string>

namespace probe {

int TooltipsCommand(const std::wstring& windowClass);

}  // namespace probe
