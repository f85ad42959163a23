// The help window's description for assistive technology: what the clock's buttons do,
// said for someone who reaches them from the keyboard, not by where to click.
#pragma once

#include <string>

#include "platform/platform.h"

namespace tavorin {

std::string HelpKeyboardText(const DesktopWords& words);

}  // namespace tavorin
