/*
 * Gathers scale hints from the environment and the X resources, has the pictures code turn them
 * into one dots-per-inch figure, and writes that back to the environment for Qt. The variables are
 * read before the first is changed, since the result replaces the inputs; a second call would
 * start from the QT_FONT_DPI set by the first.
 */
#include "platform/linux/desktop_scale.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "pictures/desktop_scale.h"

namespace tavorin::qt_linux {

namespace {

std::optional<std::string_view> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || value[0] == '\0') {
    return std::nullopt;
  }
  // The view points into the environment's own storage, so it must be used up before setenv or
  // unsetenv touches that variable.
  return std::string_view(value);
}

std::string_view Trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) {
    return {};
  }
  return text.substr(start, text.find_last_not_of(" \t") - start + 1);
}

// Xft.dpi from the resources the desktop loaded into the X server (xrdb), as every X
// toolkit reads them.
std::optional<int> XftDotsPerInch(std::string_view resources) {
  constexpr std::string_view kName = "Xft.dpi:";
  std::optional<int> dotsPerInch;
  std::string_view rest(resources);
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    // Without a final newline, end is the text's length and end + 1 would pass it; the clamp
    // empties rest and ends the loop.
    rest.remove_prefix(std::min(end + 1, rest.size()));
    if (line.substr(0, kName.size()) == kName) {
      // A resource may be written "192" or "192.0".
      if (const auto value = pictures::ParsePositive(Trimmed(line.substr(kName.size())))) {
        // A later valid entry replaces an earlier one, and one that does not parse leaves it; a
        // parsed 96.5 becomes 97.
        dotsPerInch = static_cast<int>(std::lround(*value));
      }
    }
  }
  return dotsPerInch;
}

}  // namespace

void UseDesktopScale(const std::optional<std::string>& resources) {
  pictures::DesktopScaleHints hints;
  // A dots per inch the user forced on Qt stands for the resource, as in Qt itself.
  if (const auto forced = Variable("QT_FONT_DPI")) {
    if (const auto value = pictures::ParsePositive(*forced)) {
      hints.xftDotsPerInch = static_cast<int>(std::lround(*value));
    }
  }
  // Also reached when QT_FONT_DPI is set but does not parse, so Xft.dpi still counts then.
  if (!hints.xftDotsPerInch && resources) {
    hints.xftDotsPerInch = XftDotsPerInch(*resources);
  }
  if (const auto list = Variable("QT_SCREEN_SCALE_FACTORS")) {
    hints.screenFactor = pictures::ScreenScaleFactor(*list);
  }
  if (const auto factor = Variable("QT_SCALE_FACTOR")) {
    hints.scaleFactor = pictures::ParsePositive(*factor);
  }
  const std::string dotsPerInch = std::to_string(pictures::DesktopDotsPerInch(hints));
  ::setenv("QT_FONT_DPI", dotsPerInch.c_str(), 1);
  for (const char* factor :
       {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR"}) {
    ::unsetenv(factor);
  }
}

}  // namespace tavorin::qt_linux
