// The help window's picture: the face with arrows and captions naming what each
// hot spot does.
#pragma once

#include "pictures/face_composer.h"
#include "pictures/rgb_image.h"

namespace tavorin::pictures {

// At 100 %; every other scale maps these boundaries with Scale::Px.
inline constexpr int kHelpWidth = 352;
inline constexpr int kHelpHeight = 193;
inline constexpr int kHelpFaceLeft = 21;
inline constexpr int kHelpFaceTop = 76;

// Drawn at the scale of `pictures`.
RgbImage MakeHelpPicture(const FacePictureSet& pictures);

}  // namespace tavorin::pictures
