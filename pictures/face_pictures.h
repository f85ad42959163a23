// The pictures a face cell can show, apart from the two rounded ends.
#pragma once

#include "rgb_image.h"

namespace tavorin::assets {

inline constexpr int kDigitWidth = 17;
inline constexpr int kColonWidth = 7;
inline constexpr int kSlashWidth = 10;

RgbImage MakeDigitPicture(int digit);
RgbImage MakeBlankPicture();
RgbImage MakeColonPicture();
RgbImage MakeSlashPicture();

}  // namespace tavorin::assets
