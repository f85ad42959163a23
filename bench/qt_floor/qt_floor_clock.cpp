// The Linux clock's floor: the least a Qt 6 Widgets clock can do. One small label that wakes once
// a second, just past the boundary, and shows the time as eight characters of text. Whatever the
// Linux clock costs beyond this is the price of its face.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

namespace {

// Just past the next whole second, so that the tick always reads the new one.
int DelayToNextSecond() { return 1000 - QTime::currentTime().msec() + 1; }

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QLabel label;
  label.setWindowTitle(QStringLiteral("BenchQtFloorClock"));
  label.setFixedSize(90, 20);
  QTimer tick;
  tick.setSingleShot(true);
  tick.setTimerType(Qt::PreciseTimer);
  const auto show = [&] {
    label.setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    tick.start(DelayToNextSecond());
  };
  QObject::connect(&tick, &QTimer::timeout, &label, show);
  show();
  label.show();
  return QApplication::exec();
}
