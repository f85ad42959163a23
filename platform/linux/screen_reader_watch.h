// A clock started before the screen reader (autostart runs at logon, Orca a moment
// later) joins the accessibility bus when the screen reader starts. Qt 6.4's AT-SPI
// bridge asks the session once, as the program starts, whether a screen reader runs
// (org.a11y.Status ScreenReaderEnabled / IsEnabled on org.a11y.Bus) and never again: its
// D-Bus code says so ("QtDbus doesn't support notifications for property changes yet"),
// and nothing public reaches the bridge to switch it on later. So this watches the
// status itself and, when a screen reader turns it on while Qt's bridge is off, starts
// the clock anew in this process (exec of the same program, no arguments): the new one
// finds the screen reader at its start and joins the bus. Its settings are already
// stored; the one-clock claim is released by the exec and taken again.
#pragma once

#include <QTimer>

#include <string>

namespace tavorin::qt_linux {

class ScreenReaderWatch {
 public:
  // Watches the session bus, when there is one, for the rest of the program's life, and
  // looks once at once.
  explicit ScreenReaderWatch(std::string program);

 private:
  void Check();

  std::string program_;
  QTimer check_;  // started by the status's change signal, run once the loop is free
};

}  // namespace tavorin::qt_linux
