// Twips: the unit the clock window's logic measures positions in, 1/1440 inch,
// 15 to a pixel at 96 dots per inch. Platforms speak pixels; the conversion
// happens here, at the core's edge.
#pragma once

namespace tavorin {

inline constexpr int kTwipsPerPixel = 15;

// Twips to the nearest whole pixel (halves to even), kept inside what a window
// position can hold whatever the float is.
int TwipsToPixels(float twips);
float PixelsToTwips(int pixels);

}  // namespace tavorin
