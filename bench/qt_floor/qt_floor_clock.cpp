// The Linux clock's floor: the least a Qt 6 Widgets clock can do. One small window that wakes once
// a second, just past the boundary, and fills itself with a grey of that second, so that every
// second changes its pixels. It draws no text: loading fonts would raise the floor above what the
// Linux clock, which draws only pictures, has to pay.
#include <QApplication>
#include <QColor>
#include <QPainter>
#include <QTime>
#include <QTimer>
#include <QWidget>

namespace {

// Just past the next whole second, so that the tick always reads the new one.
int DelayToNextSecond() { return 1000 - QTime::currentTime().msec() + 1; }

class FloorClock final : public QWidget {
 public:
  FloorClock() {
    setWindowTitle(QStringLiteral("BenchQtFloorClock"));
    setFixedSize(90, 20);
    setAttribute(Qt::WA_OpaquePaintEvent);
    tick_.setSingleShot(true);
    tick_.setTimerType(Qt::PreciseTimer);
    connect(&tick_, &QTimer::timeout, this, [this] {
      update();
      tick_.start(DelayToNextSecond());
    });
    tick_.start(DelayToNextSecond());
  }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    const int grey = 4 * QTime::currentTime().second();
    QPainter(this).fillRect(rect(), QColor(grey, grey, grey));
  }

 private:
  QTimer tick_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  FloorClock clock;
  clock.show();
  return QApplication::exec();
}
