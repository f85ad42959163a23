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
inline constexpr DesignRect kHelpImage1{0, 0, 352, 193};
inline constexpr DesignRect kHelpLabel2{4, 197, 345, 16};
inline constexpr DesignRect kHelpCheck1{128, 232, 13, 13};
inline constexpr DesignRect kHelpCommand1{147, 227, 77, 22};

inline constexpr std::string_view kHelpLabel2Text = "    Show Help On Start Up";
inline constexpr std::string_view kHelpCommand1Text = "Close";
// The box is the size of its square alone, so its own caption never shows.
inline constexpr std::string_view kHelpCheck1Text = "Check1";

}  // namespace tavorin
