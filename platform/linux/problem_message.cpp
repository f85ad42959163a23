/*
 * A frameless note that gathers messages while it shows and places itself on the screen beside its
 * anchor. Each message sets the text, then the size, then the position, since the position depends
 * on the size the text gives.
 */
#include "platform/linux/problem_message.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>

namespace tavorin::qt_linux {

namespace {

constexpr int kMinWidth = 320;  // a few words a line, as a notification has them
constexpr int kMaxWidth = 420;

}  // namespace

ProblemMessage::ProblemMessage()
    : QLabel(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus) {
  setWindowTitle(QStringLiteral("Tavorin: Problem"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  setWordWrap(true);
  setTextFormat(Qt::PlainText);
  setMinimumWidth(kMinWidth);
  setMaximumWidth(kMaxWidth);
  setToolTip(QStringLiteral("Click to close"));
  setStyleSheet(
      QStringLiteral("QLabel { background: #ffffe1; color: black; "
                     "border: 1px solid #767676; padding: 6px; }"));
}

void ProblemMessage::Tell(const QString& text, QPoint below, QPoint above) {
  // Text is added only to a note still in view; after a click has hidden it, the next message
  // starts afresh.
  setText(isVisible() && !this->text().isEmpty() ? this->text() + QStringLiteral("\n\n") + text
                                                 : text);
  adjustSize();
  // The screen of what the note stands beside, which lies between the two places.
  const QScreen* screen = QGuiApplication::screenAt(QPoint(below.x(), (below.y() + above.y()) / 2));
  // With no screen at that point the rectangle is invalid, and the note goes to `below`
  // unadjusted.
  const QRect room = screen != nullptr ? screen->availableGeometry() : QRect();
  QPoint place = below;
  if (room.isValid()) {
    // QRect::bottom() is the last row inside, hence the 1: with rows 0 to 1079, a note 100 high at
    // y 1000 would end at 1100, past 1080, so it moves above.
    if (place.y() + height() > room.bottom() + 1) {
      place = above - QPoint(0, height());
    }
    // The inner max keeps the upper bound from falling under the lower, which std::clamp requires;
    // a note wider than the room starts at its left edge.
    place.setX(
        std::clamp(place.x(), room.left(), std::max(room.left(), room.right() + 1 - width())));
  }
  move(place);
  show();
  raise();
}

void ProblemMessage::mousePressEvent(QMouseEvent* event) {
  event->accept();
  hide();
}

}  // namespace tavorin::qt_linux
