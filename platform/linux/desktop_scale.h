// The scale the desktop asks for, handed to Qt as the screen's dots per inch with no
// scaling of Qt's own: the clock draws its face, places its hot spots and sizes its
// help window for that one scale itself, pixel for pixel.
#pragma once

#include <optional>
#include <string>

namespace tavorin::qt_linux {

// Reads Xft.dpi from the X server's resources (display_check.h reads them),
// QT_SCREEN_SCALE_FACTORS and QT_SCALE_FACTOR, then sets QT_FONT_DPI to the scale they
// ask for and clears Qt's factors: left set, they would enlarge the window while the
// face is drawn for Xft.dpi alone. Before the QApplication exists.
void UseDesktopScale(const std::optional<std::string>& resources);

}  // namespace tavorin::qt_linux
