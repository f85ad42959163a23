// What assistive technology (a screen reader on AT-SPI) meets of the clock window: a
// window named by the face's reading, and the hot spots as push buttons named by their
// tooltips, placed over their cells, whose press does what a left click does. The core
// decides the names and the presses; this only hands them to Qt's accessibility.
#pragma once

namespace tavorin::qt_linux {

// From now on Qt asks here for the clock window's accessible interface. Once per
// process, before the clock window exists: Qt keeps the first interface it makes.
void InstallFaceAccessibility();

}  // namespace tavorin::qt_linux
