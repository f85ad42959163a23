// The help window's picture: the face with arrows and captions naming what each
// hot spot does.
#pragma once

#include <array>
#include <string_view>

#include "core/help_layout.h"
#include "pictures/face_composer.h"
#include "pictures/rgb_image.h"

namespace tavorin::pictures {

// At 100 %; every other scale maps these boundaries with Scale::Px. The picture fills
// the help window's picture.
inline constexpr int kHelpWidth = kHelpPicturePlace.width;
inline constexpr int kHelpHeight = kHelpPicturePlace.height;
inline constexpr int kHelpFaceLeft = 21;
inline constexpr int kHelpFaceTop = 76;

// A caption line by line; an empty line leaves its slot free.
using CaptionLines = std::array<std::string_view, 2>;

// Drawn at the scale of `pictures`. The start-at-logon cell's caption is in the words of
// the desktop the picture is shown on; every other caption is the same everywhere.
RgbImage MakeHelpPicture(const FacePictureSet& pictures, const CaptionLines& logonCaption);

}  // namespace tavorin::pictures
