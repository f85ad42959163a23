// Puts dark "ink" (lit segments, colon dots, the slash) on the face background,
// with the soft drop shadow that makes it look printed on a raised panel.
#pragma once

#include "pictures/display_scale.h"
#include "pictures/rgb_image.h"

namespace tavorin::pictures {

// A face-height picture of the plain background.
RgbImage MakeBackground(int width, Scale scale);

// Paints the shadow of `ink` first, then the ink itself, onto a face background.
void PaintInkWithShadow(RgbImage& picture, const BitMask& ink, Scale scale);

}  // namespace tavorin::pictures
