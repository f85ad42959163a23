/*
 * Listens for property changes on the accessibility bus object and funnels them, with one first
 * look, through a zero-delay timer into a single check. The check asks the session bus for the
 * status and, if a screen reader is wanted while Qt's accessibility is inactive, replaces the
 * process image with a new run of the program.
 */
#include "platform/linux/screen_reader_watch.h"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QString>
#include <QVariant>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

namespace tavorin::qt_linux {

namespace {

const QString kService = QStringLiteral("org.a11y.Bus");
const QString kPath = QStringLiteral("/org/a11y/bus");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");

// One boolean of org.a11y.Status; false when the bus does not answer in a moment.
bool Status(const char* property) {
  // The call blocks the event loop, for up to a second per property, so a check can hold it for
  // about two.
  QDBusMessage ask =
      QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("Get"));
  ask << QStringLiteral("org.a11y.Status") << QString::fromLatin1(property);
  constexpr int kPatienceMs = 1000;
  const QDBusMessage answer = QDBusConnection::sessionBus().call(ask, QDBus::Block, kPatienceMs);
  // An error reply, a timeout included, is not a ReplyMessage and counts as false.
  if (answer.type() != QDBusMessage::ReplyMessage || answer.arguments().isEmpty()) {
    return false;
  }
  // Get wraps its value in a D-Bus variant, so the boolean is unwrapped from a QDBusVariant first.
  return answer.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

}  // namespace

ScreenReaderWatch::ScreenReaderWatch(std::string program) : program_(std::move(program)) {
  // Starting a running timer restarts it, so a burst of signals ends in one check.
  check_.setSingleShot(true);
  check_.setInterval(0);
  QObject::connect(&check_, &QTimer::timeout, [this] { Check(); });
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (bus.isConnected()) {
    // The signal's arguments are not needed: the check asks for both properties.
    bus.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), &check_,
                SLOT(start()));
    check_.start();  // a screen reader may have started before the watch did
  }
}

void ScreenReaderWatch::Check() {
  // isActive() comes first: once accessibility is on, no bus call is made.
  if (QAccessible::isActive() || !(Status("ScreenReaderEnabled") || Status("IsEnabled"))) {
    return;
  }
  std::fprintf(stderr, "Tavorin: a screen reader started; starting again to be heard by it.\n");
  char* const arguments[] = {program_.data(), nullptr};
  ::execv(program_.c_str(), arguments);
  // Reached only if execv failed, as success does not return; this process then carries on, still
  // watching.
  std::fprintf(stderr, "Tavorin could not start again for the screen reader: %s\n",
               std::strerror(errno));
}

}  // namespace tavorin::qt_linux
