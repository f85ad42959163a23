#include "platform/linux/help_accessible.h"

#include <QAccessible>
#include <QAccessibleWidget>

#include "platform/linux/help_window.h"

namespace tavorin::qt_linux {

namespace {

// Qt's own widget interface, as a dialog: its name the title, its description the
// widget's accessible description.
QAccessibleInterface* HelpInterface(const QString& /*className*/, QObject* object) {
  auto* window = dynamic_cast<HelpWindow*>(object);
  return window != nullptr ? new QAccessibleWidget(window, QAccessible::Dialog) : nullptr;
}

}  // namespace

void InstallHelpAccessibility() { QAccessible::installFactory(HelpInterface); }

}  // namespace tavorin::qt_linux
