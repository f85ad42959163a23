// The help picture's text alternative: what each hot spot does, left to right, in the
// words the picture itself shows.
#pragma once

#include <string>

#include "platform/platform.h"

namespace tavorin {

std::string HelpPictureText(const DesktopWords& words);

// The show-at-start box's accessible name: the label beside it, without its indent.
std::string HelpBoxName();

}  // namespace tavorin
