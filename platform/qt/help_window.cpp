/*
 * Builds a fixed-size window with a picture, a caption, a check box and a Close button, and
 * reports what the user does to PlatformEvents. The window never hides itself: the close box,
 * Escape, Enter and the button all end in event calls, and it stays up until something else hides
 * it. Qt has already turned the check box when its click is reported, so Checked() gives the new
 * state by then.
 */
#include "platform/qt/help_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>

#include "platform/qt/face_images.h"

namespace tavorin::qt {

namespace {

// The design's places, in pixels at 100 %.
constexpr QRect kImage1{0, 0, 352, 193};
constexpr QRect kLabel2{4, 197, 345, 16};
constexpr QRect kCheck1{128, 232, 13, 13};
constexpr QRect kCommand1{147, 227, 77, 22};
constexpr QSize kClient{352, 260};

// Scales the edges rather than the sizes, so rectangles that touch in the design still touch after
// rounding. At 200 % kCheck1 runs from 256 to 282 and is 26 wide.
QRect Scaled(const QRect& rect, pictures::Scale scale) {
  const int left = scale.Px(rect.left());
  const int top = scale.Px(rect.top());
  return {left, top, scale.Px(rect.left() + rect.width()) - left,
          scale.Px(rect.top() + rect.height()) - top};
}

}  // namespace

HelpWindow::HelpWindow(const FaceImages& images, PlatformEvents& events)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      events_(events) {
  const pictures::Scale scale = images.Scale();
  setWindowTitle(QStringLiteral("About"));
  setWindowIcon(images.Icon());
  setFixedSize(scale.Px(kClient.width()), scale.Px(kClient.height()));
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  auto* image1 = new QLabel(this);
  image1->setPixmap(QPixmap::fromImage(images.HelpPicture()));
  image1->setGeometry(Scaled(kImage1, scale));

  auto* label2 = new QLabel(QStringLiteral("    Show Help On Start Up"), this);
  label2->setAlignment(Qt::AlignCenter);
  label2->setTextFormat(Qt::PlainText);
  label2->setGeometry(Scaled(kLabel2, scale));

  // The control is the size of the box alone, so it shows no caption.
  check1_ = new QCheckBox(this);
  check1_->setGeometry(Scaled(kCheck1, scale));
  check1_->setChecked(true);  // created ticked
  // `clicked` comes from the user alone, where `toggled` would also report the changes made
  // through SetChecked.
  connect(check1_, &QCheckBox::clicked, this, [this] { events_.OnHelpCheckClick(); });

  command1_ = new QPushButton(QStringLiteral("Close"), this);
  command1_->setGeometry(Scaled(kCommand1, scale));
  command1_->setDefault(true);
  connect(command1_, &QPushButton::clicked, this, [this] { events_.OnHelpCloseClick(); });

  setTabOrder(command1_, check1_);
}

void HelpWindow::ShowAndActivate() {
  // Centred at the first show only; later shows leave the window where the user put it.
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
    // A default button answers Enter for the other controls only inside a QDialog. This is a plain
    // QWidget, so Enter pressed on the check box is handled here.
    case Qt::Key_Return:
    case Qt::Key_Enter:
      events_.OnHelpCloseClick();  // Close is the default button
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace tavorin::qt
