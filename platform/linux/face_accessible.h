// What assistive technology (a screen reader on AT-SPI) meets of the clock window: a
// window named by the face's reading, and the hot spots as push buttons named by their
// tooltips, placed over their cells, whose press does what a left click does. The core
// decides the names and the presses; this only hands them to Qt's accessibility.
#pragma once

#include "platform/platform.h"

namespace tavorin::qt_linux {

class FaceWindow;

// From now on Qt asks here for the clock window's accessible interface. Once per
// process, before the clock window exists: Qt keeps the first interface it makes.
void InstallFaceAccessibility();

// Tells a listening screen reader that the hot spot on `cell` holds the keyboard focus
// (-1: none does), and what the user's action changed.
void TellFocus(FaceWindow& window, int cell);
void TellNews(FaceWindow& window, const AccessibleNews& news);

}  // namespace tavorin::qt_linux
