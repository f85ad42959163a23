// The scale a desktop asks for, however it says it: the Xft.dpi resource (read by
// every X toolkit's fonts), Qt's per-screen factors (QT_SCREEN_SCALE_FACTORS, which
// KDE Plasma writes beside Xft.dpi when the user picks a scale) and Qt's overall factor
// (QT_SCALE_FACTOR). The clock draws its pictures for that one scale itself, so the
// platform turns Qt's own scaling off and hands it this instead.
#pragma once

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "pictures/display_scale.h"

namespace tavorin::pictures {

// A positive number as Qt and X resources write one ("2", "1.5", "192"); nothing for
// anything else. The scales drawn stop at the largest supported one whatever it says.
inline std::optional<double> ParsePositive(std::string_view text) {
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !(value > 0) ||
      !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The factor of QT_SCREEN_SCALE_FACTORS ("2", "2;1.5" or "eDP-1=2;HDMI-1=2;"). X11 has
// one scale for every screen, and Plasma on X11 writes the same factor for each: where
// they differ, the largest counts, whose bigger targets are the safer error.
inline std::optional<double> ScreenScaleFactor(std::string_view list) {
  std::optional<double> largest;
  while (!list.empty()) {
    const std::size_t end = std::min(list.find(';'), list.size());
    std::string_view entry = list.substr(0, end);
    list.remove_prefix(std::min(end + 1, list.size()));
    if (const std::size_t equals = entry.rfind('='); equals != std::string_view::npos) {
      entry.remove_prefix(equals + 1);
    }
    if (const std::optional<double> factor = ParsePositive(entry)) {
      largest = std::max(largest.value_or(0.0), *factor);
    }
  }
  return largest;
}

// What the desktop gives, as read: nothing where it says nothing.
struct DesktopScaleHints {
  std::optional<int> xftDotsPerInch;
  std::optional<double> screenFactor;  // QT_SCREEN_SCALE_FACTORS
  std::optional<double> scaleFactor;   // QT_SCALE_FACTOR
};

// The dots per inch the clock is drawn for. Xft.dpi and the screen factor each say the
// desktop's scale, and Plasma sets both to the same one (192 with 2): the larger counts,
// never their product. Qt's overall factor enlarges whatever else is set, as it does
// for every Qt program.
inline int DesktopDotsPerInch(const DesktopScaleHints& hints) {
  const double fromResource =
      hints.xftDotsPerInch.value_or(kDesignDotsPerInch) > 0
          ? static_cast<double>(hints.xftDotsPerInch.value_or(kDesignDotsPerInch))
          : kDesignDotsPerInch;
  const double fromScreens = hints.screenFactor.value_or(1.0) * kDesignDotsPerInch;
  const double wanted = std::max(fromResource, fromScreens) * hints.scaleFactor.value_or(1.0);
  return static_cast<int>(std::lround(wanted));
}

}  // namespace tavorin::pictures
