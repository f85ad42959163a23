/*
 * Prints the failure to stderr before trying a message box, so it is told even where no
 * QApplication exists yet.
 */
#include "platform/linux/fatal.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace tavorin::qt_linux {

void Fail(const QString& what) {
  const QString text = QStringLiteral("Tavorin cannot go on: %1.").arg(what);
  std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
  if (qApp != nullptr) {
    QMessageBox::critical(nullptr, QStringLiteral("Tavorin"), text);
  }
  // Ends without running destructors or atexit handlers.
  std::_Exit(EXIT_FAILURE);
}

}  // namespace tavorin::qt_linux
