// The help window's picture: the face with arrows and captions naming what each
// hot spot does.
#pragma once

#include "face_composer.h"
#include "rgb_image.h"

namespace tavorin::assets {

inline constexpr int kHelpWidth = 352;
inline constexpr int kHelpHeight = 193;
inline constexpr int kHelpFaceLeft = 21;
inline constexpr int kHelpFaceTop = 76;

RgbImage MakeHelpPicture(const FacePictureSet& pictures);

}  // namespace tavorin::assets
