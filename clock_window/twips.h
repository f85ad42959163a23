// Twips: the unit the clock window's logic measures positions in, 1/1440 inch,
// 15 to a pixel at 96 dots per inch. Platforms speak pixels; the conversion
// happens here, at the core's edge. Twips are carried as doubles, which hold every
// stored 32-bit value and every pixel position exactly.
#pragma once

namespace tavorin {

inline constexpr int kTwipsPerPixel = 15;

// Twips to the nearest whole pixel (halves to even), kept inside what a window
// position can hold whatever the number is.
int TwipsToPixels(double twips);
double PixelsToTwips(int pixels);

}  // namespace tavorin
