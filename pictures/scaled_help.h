// The help window's places at a display scale, mapped by their edges as the face's
// cells are, so that neighbours keep their gaps and the window its proportions.
#pragma once

#include "core/help_layout.h"
#include "pictures/display_scale.h"

namespace tavorin::pictures {

// A place in physical pixels within the help window's client area.
struct PixelPlace {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend constexpr bool operator==(const PixelPlace&, const PixelPlace&) = default;
};

constexpr PixelPlace ScaledPlace(const DesignRect& place, Scale scale) {
  const int left = scale.Px(place.left);
  const int top = scale.Px(place.top);
  return {left, top, scale.Px(place.left + place.width) - left,
          scale.Px(place.top + place.height) - top};
}

constexpr int ScaledHelpClientWidth(Scale scale) { return scale.Px(kHelpClientWidth); }
constexpr int ScaledHelpClientHeight(Scale scale) { return scale.Px(kHelpClientHeight); }

// A control that a desktop style draws at its own size (a check box's square): that size,
// centred on the design's place at `scale`, so its middle stays where the design puts it.
constexpr PixelPlace CentredOnPlace(const DesignRect& place, Scale scale, int width, int height) {
  const PixelPlace scaled = ScaledPlace(place, scale);
  return {scaled.left + (scaled.width - width) / 2, scaled.top + (scaled.height - height) / 2,
          width, height};
}

// The help window laid out at a display scale: its client size and its four controls'
// places, the one computation both programs place their controls by.
struct HelpPlaces {
  int clientWidth = 0;
  int clientHeight = 0;
  PixelPlace picture;
  PixelPlace label;
  PixelPlace box;
  PixelPlace close;
  friend constexpr bool operator==(const HelpPlaces&, const HelpPlaces&) = default;
};

// At `scale`. A desktop style that draws the box's square at its own size (`boxWidth` by
// `boxHeight`) gets the box at that size, centred on the design's place; 0 keeps the
// design's place.
constexpr HelpPlaces HelpLayoutAt(Scale scale, int boxWidth = 0, int boxHeight = 0) {
  return {ScaledHelpClientWidth(scale),
          ScaledHelpClientHeight(scale),
          ScaledPlace(kHelpPicturePlace, scale),
          ScaledPlace(kHelpLabelPlace, scale),
          boxWidth > 0 && boxHeight > 0 ? CentredOnPlace(kHelpBoxPlace, scale, boxWidth, boxHeight)
                                        : ScaledPlace(kHelpBoxPlace, scale),
          ScaledPlace(kHelpClosePlace, scale)};
}

// What a window manager draws around a window's client area: pixels on each side.
struct FrameMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// The help window's client area of `width` by `height` placed on `screen` (a place on
// the desktop) so that the whole window, its frame included, stands in the screen's
// middle: the first place of the help window on both programs.
constexpr PixelPlace CentredWithFrame(const PixelPlace& screen, int width, int height,
                                      const FrameMargins& frame) {
  const int outerWidth = frame.left + width + frame.right;
  const int outerHeight = frame.top + height + frame.bottom;
  return {screen.left + (screen.width - outerWidth) / 2 + frame.left,
          screen.top + (screen.height - outerHeight) / 2 + frame.top, width, height};
}

}  // namespace tavorin::pictures
