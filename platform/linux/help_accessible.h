// What assistive technology meets of the help window: a dialog named by its title and
// described by the core's words for a keyboard user (AccessibleHelpWindow::description).
// A plain top-level widget is a filler to Qt's bridge; a screen reader reads a dialog as
// one as it opens, and its title command says the title.
#pragma once

namespace tavorin::qt_linux {

// From now on Qt asks here for the help window's accessible interface. Once per process,
// before the help window exists.
void InstallHelpAccessibility();

}  // namespace tavorin::qt_linux
