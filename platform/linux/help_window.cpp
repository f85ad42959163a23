#include "platform/linux/help_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>

#include <optional>

#include "core/focus_ring.h"
#include "core/help_layout.h"
#include "pictures/scaled_help.h"
#include "platform/linux/pictures.h"
#include "platform/linux/x11_window_state.h"
// XCB last: its names are plain C.
#include <xcb/xcb.h>

namespace tavorin::qt_linux {

namespace {

QRect ToQRect(const pictures::PixelPlace& place) {
  return {place.left, place.top, place.width, place.height};
}

constexpr int kRingWidth = kHelpRingWidth;

QString Text(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

HelpWindow::HelpWindow(const Pictures& images, PlatformEvents& events)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint),
      events_(events) {
  setWindowTitle(Text(kHelpTitle));
  setWindowIcon(images.Icon());
  setAutoFillBackground(true);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);

  auto* picture = new QLabel(this);
  picture->setPixmap(QPixmap::fromImage(images.DrawHelpPicture()));
  label_ = new QLabel(Text(kHelpLabelText), this);
  label_->setAlignment(Qt::AlignCenter);
  label_->setTextFormat(Qt::PlainText);
  // A click on the caption ticks the box, as a check box's own caption does.
  label_->installEventFilter(this);
  // The control is the size of the box alone, so it shows no caption.
  box_ = new QCheckBox(this);
  connect(box_, &QCheckBox::clicked, this, [this] { events_.OnHelpCheckClick(); });
  close_ = new QPushButton(Text(kHelpCloseText), this);
  connect(close_, &QPushButton::clicked, this, [this] { events_.OnHelpCloseClick(); });

  // The style draws the box at its own size, which need not be the design's: the layout
  // centres that size where the design puts the box, so all of the box shows.
  const QStyle* style = box_->style();
  const pictures::HelpPlaces places = pictures::HelpLayoutAt(
      images.Scale(), style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, box_),
      style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, box_));
  setFixedSize(places.clientWidth, places.clientHeight);
  picture->setGeometry(ToQRect(places.picture));
  label_->setGeometry(ToQRect(places.label));
  box_->setGeometry(ToQRect(places.box));
  close_->setGeometry(ToQRect(places.close));
  label_->setBuddy(box_);
  // A clear ring round the focused control: Close's default frame looks the same focused
  // or not, and the style's focus on the box is a one-pixel line.
  for (QWidget* control : {static_cast<QWidget*>(close_), static_cast<QWidget*>(box_)}) {
    auto* ring = new QWidget(this);
    ring->setAutoFillBackground(true);
    QPalette blue = ring->palette();
    blue.setColor(QPalette::Window,
                  QColor(kFocusRingColour.red, kFocusRingColour.green, kFocusRingColour.blue));
    ring->setPalette(blue);
    ring->setGeometry(
        control->geometry().adjusted(-kRingWidth, -kRingWidth, kRingWidth, kRingWidth));
    ring->stackUnder(control);
    ring->hide();
    rings_[control] = ring;
    control->installEventFilter(this);
  }

  // What a screen reader says for the picture, the box (its caption is the label
  // beside it) and Close: the core's words.
  const AccessibleHelpWindow described = events_.DescribeHelpWindow();
  picture->setAccessibleName(Text(described.pictureText));
  box_->setAccessibleName(Text(described.boxName));
  close_->setAccessibleName(Text(described.closeName));
  label_->setAccessibleName(Text(described.boxName));
  setAccessibleDescription(Text(described.description));
}

QPoint HelpWindow::CentredCorner(const QMargins& frame) const {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) {
    return pos();
  }
  const QRect area = screen->geometry();
  const pictures::PixelPlace place = pictures::CentredWithFrame(
      {area.x(), area.y(), area.width(), area.height()}, width(), height(),
      {frame.left(), frame.top(), frame.right(), frame.bottom()});
  return {place.left, place.top};
}

QWidget* HelpWindow::Control(HelpTabStop stop) const {
  return stop == HelpTabStop::Box ? static_cast<QWidget*>(box_) : close_;
}

void HelpWindow::ShowAndActivate(const HelpWindowView& view) {
  ringsShown_ = view.focusRingShown;
  box_->setChecked(view.boxChecked);
  setTabOrder(Control(view.focusOrder[0]), Control(view.focusOrder[1]));
  close_->setDefault(view.defaultButton == HelpTabStop::Close);
  if (!shownBefore_) {
    shownBefore_ = true;
    // On its own, not in the clock's window group, so mapping it leaves the clock's
    // keep-above band alone.
    LeaveProgramGroup(winId());
    // The frame centred, as the window manager estimates it: a top-level widget's
    // place is its frame's corner. Checked again once the window manager has framed
    // it, where it gave no estimate or drew another frame.
    const QMargins frame = WindowManagerRuns() ? EstimatedFrame(winId()) : QMargins();
    move(CentredCorner(frame) - QPoint(frame.left(), frame.top()));
    correctionsLeft_ = kCorrections;
  } else if (leftAt_) {
    // Mapped anew, a window manager places it from Qt's hints, which need not say where
    // it stood (metacity put it a frame's height higher): brought back there.
    correctionsLeft_ = kCorrections;
  }
  show();
  raise();
  activateWindow();
  Control(view.firstFocus)->setFocus();
}

void HelpWindow::Hide() {
  if (isVisible()) {
    leftAt_ = ClientCorner(winId());
  }
  hide();
}

void HelpWindow::CentreInFrame() {
  const std::optional<QMargins> frame = FrameAround(winId());
  if (!frame) {
    return;  // the window manager is still framing it: its next event tells
  }
  const QPoint corner = leftAt_ ? *leftAt_ : CentredCorner(*frame);
  if ((ClientCorner(winId()) - corner).manhattanLength() <= 1) {
    correctionsLeft_ = 0;  // it stands where it belongs: from now on it is the user's to move
  } else if (correctionsLeft_ > 0) {
    --correctionsLeft_;
    windowHandle()->setPosition(corner);
  }
}

bool HelpWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  if (correctionsLeft_ > 0 && eventType == "xcb_generic_event_t") {
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & ~0x80) {
      case XCB_MAP_NOTIFY:
      case XCB_CONFIGURE_NOTIFY:
        CentreInFrame();
        break;
      case XCB_PROPERTY_NOTIFY:
        if (static_cast<const xcb_property_notify_event_t*>(message)->atom == FrameExtentsAtom()) {
          CentreInFrame();
        }
        break;
      default:
        break;
    }
  }
  return QWidget::nativeEvent(eventType, message, result);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == label_ && event->type() == QEvent::MouseButtonRelease &&
      static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
    box_->click();  // as a click on the box: the core hears it as the user's
    return true;
  }
  if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
    // Shown to a keyboard user only, as browsers show a focus ring: a pointer user
    // needs none.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
      ringsShown_ = true;
    }
    const auto ring = rings_.find(static_cast<QWidget*>(watched));
    if (ring != rings_.end()) {
      ring->second->setVisible(event->type() == QEvent::FocusIn && ringsShown_);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void HelpWindow::closeEvent(QCloseEvent* event) {
  event->ignore();  // hidden, never destroyed: it keeps its place and its box
  events_.OnHelpCloseBox();
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    // A plain window has no dialog's keys of its own: the core says what they do.
    case Qt::Key_Escape:
      events_.OnHelpKey(HelpKey::Escape);
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      events_.OnHelpKey(HelpKey::Enter);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace tavorin::qt_linux
