// The help window "About": its client size, its four controls' places and their texts.
// Static design data in pixels at 100 %, placed by every platform and found by the tests.
#pragma once

#include <string_view>

namespace tavorin {

// A place in design pixels at 100 %: left and top within the client area, then the size.
struct DesignRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

inline constexpr std::string_view kHelpTitle = "About";
inline constexpr int kHelpClientWidth = 352;
inline constexpr int kHelpClientHeight = 260;

// Top to bottom; none overlaps another. The label spans the window, so its text is
// centred on the window's middle; the box and Close below it are centred on that middle
// together, the box's middle level with the button's.
inline constexpr DesignRect kHelpPicturePlace{0, 0, 352, 193};
inline constexpr DesignRect kHelpLabelPlace{4, 197, 345, 16};
inline constexpr DesignRect kHelpBoxPlace{128, 232, 13, 13};
inline constexpr DesignRect kHelpClosePlace{147, 227, 77, 22};

inline constexpr std::string_view kHelpLabelText = "    Show Help On Start Up";
inline constexpr std::string_view kHelpCloseText = "Close";
// The box is the size of its square alone, so its own caption never shows.
inline constexpr std::string_view kHelpBoxText = "Check1";

}  // namespace tavorin
