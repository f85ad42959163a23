// What assistive technology is told about the clock beyond its tooltips: the two toggles'
// names (their tooltips say what a press does, a toggle's name says what it is) and the
// words said when the clock goes out of sight and comes back.
#pragma once

#include <string_view>

namespace tavorin {

inline constexpr std::string_view kTopMostName = "Always On Top";
inline constexpr std::string_view kSaidOn = "on";
inline constexpr std::string_view kSaidOff = "off";
inline constexpr std::string_view kSaidHidden = "Clock hidden for 10 seconds";
inline constexpr std::string_view kSaidShown = "Clock shown again";

}  // namespace tavorin
