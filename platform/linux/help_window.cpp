#include "platform/linux/help_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "core/help_layout.h"
#include "pictures/scaled_help.h"
#include "platform/linux/pictures.h"

namespace tavorin::linux {

namespace {

QRect ToQRect(const pictures::PixelPlace& place) {
  return {place.left, place.top, place.width, place.height};
}

QRect Scaled(const DesignRect& place, pictures::Scale scale) {
  return ToQRect(pictures::ScaledPlace(place, scale));
}

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

HelpWindow::HelpWindow(const Pictures& images, PlatformEvents& events)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      events_(events) {
  const pictures::Scale scale = images.Scale();
  setWindowTitle(Text(kHelpTitle));
  setWindowIcon(images.Icon());
  setFixedSize(pictures::ScaledHelpClientWidth(scale), pictures::ScaledHelpClientHeight(scale));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  auto* image1 = new QLabel(this);
  image1->setPixmap(QPixmap::fromImage(images.HelpPicture()));
  image1->setGeometry(Scaled(kHelpImage1, scale));

  auto* label2 = new QLabel(Text(kHelpLabel2Text), this);
  label2->setAlignment(Qt::AlignCenter);
  label2->setTextFormat(Qt::PlainText);
  label2->setGeometry(Scaled(kHelpLabel2, scale));

  // The control is the size of the box alone, so it shows no caption. The style draws
  // its box at its own size, which need not be the design's: the widget takes that
  // size, centred where the design puts the box, so all of the box shows.
  check1_ = new QCheckBox(this);
  const QStyle* style = check1_->style();
  check1_->setGeometry(ToQRect(pictures::CentredOnPlace(
      kHelpCheck1, scale, style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, check1_),
      style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, check1_))));
  check1_->setChecked(true);  // created ticked
  connect(check1_, &QCheckBox::clicked, this, [this] { events_.OnHelpCheckClick(); });

  command1_ = new QPushButton(Text(kHelpCommand1Text), this);
  command1_->setGeometry(Scaled(kHelpCommand1, scale));
  command1_->setDefault(true);
  connect(command1_, &QPushButton::clicked, this, [this] { events_.OnHelpCloseClick(); });

  setTabOrder(command1_, check1_);
}

void HelpWindow::ShowAndActivate() {
  if (!shownBefore_) {
    shownBefore_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      QRect centred(QPoint(0, 0), size());
      centred.moveCenter(screen->geometry().center());
      move(centred.topLeft());
    }
  }
  show();
  raise();
  activateWindow();
  command1_->setFocus();
}

bool HelpWindow::Checked() const { return check1_->isChecked(); }

void HelpWindow::SetChecked(bool checked) { check1_->setChecked(checked); }

void HelpWindow::closeEvent(QCloseEvent* event) {
  event->ignore();  // hidden, never destroyed: it keeps its place and its box
  events_.OnHelpCloseBox();
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      events_.OnHelpCloseBox();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      events_.OnHelpCloseClick();  // Close is the default button
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace tavorin::linux
