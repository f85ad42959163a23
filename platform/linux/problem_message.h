// A problem the user must hear of, on Linux: a small note of the clock's own just
// below its face (above it at the foot of the screen). It never takes the focus or
// holds up the clock; a click puts it away.
#pragma once

#include <QLabel>
#include <QPoint>
#include <QString>

namespace tavorin::qt_linux {

class ProblemMessage final : public QLabel {
 public:
  ProblemMessage();

  // Shows `text` below what shows already: its top-left corner at `below`, or its
  // bottom-left at `above` where the screen has no room below (screen pixels).
  void Tell(const QString& text, QPoint below, QPoint above);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace tavorin::qt_linux
