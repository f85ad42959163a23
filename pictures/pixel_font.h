// A small sans-serif bitmap font for the help picture: capitals 8 px high, lower case
// 5 px high with 3 px ascenders and 2 px descenders, drawn without smoothing.
#pragma once

#include <string_view>

#include "pictures/display_scale.h"
#include "pictures/rgb_image.h"

namespace tavorin::pictures {

inline constexpr int kCapHeight = 8;
inline constexpr int kLineHeight = 10;  // capitals plus descenders

// Width in design pixels of `text` as DrawText lays it out.
int TextWidth(std::string_view text);

// Draws `text` in `colour` with the top of its capitals at `top`; `left` and `top` are
// design pixels. At other scales each font pixel becomes the block between its scaled
// boundaries, so strokes stay crisp and letters never touch. Throws
// std::invalid_argument for a character the font lacks.
void DrawText(RgbImage& picture, std::string_view text, int left, int top, Rgb colour, Scale scale);

}  // namespace tavorin::pictures
