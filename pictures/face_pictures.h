// The pictures a face cell can show, apart from the two rounded ends, at any scale.
// A picture shared by several cells is as wide as the widest of them (PictureWidth).
#pragma once

#include "pictures/display_scale.h"
#include "pictures/rgb_image.h"

namespace tavorin::pictures {

RgbImage MakeDigitPicture(int digit, Scale scale);
RgbImage MakeBlankPicture(Scale scale);
RgbImage MakeColonPicture(Scale scale);
RgbImage MakeSlashPicture(Scale scale);

}  // namespace tavorin::pictures
