// A problem the user must hear of, on Linux: a small note of the clock's own just
// below its face (above it at the foot of the screen). It never takes the focus or
// holds up the clock; a click puts it away.
#pragma once

#include <QLabel>
#include <QRect>
#include <QString>

namespace tavorin::qt_linux {

class ProblemMessage final : public QLabel {
 public:
  ProblemMessage();

  // Shows `text` beside the face at `face` (screen pixels), below what shows already.
  void Tell(const QString& text, const QRect& face);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
};

}  // namespace tavorin::qt_linux
