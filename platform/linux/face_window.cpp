#include "platform/linux/face_window.h"

#include <QCloseEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>
#include <QWindow>

#include <chrono>
#include <optional>
#include <utility>

#include "core/focus_ring.h"
#include "pictures/scaled_face.h"
#include "platform/linux/face_accessible.h"
#include "platform/linux/pictures.h"
#include "platform/linux/x11_focus.h"
#include "platform/linux/x11_window_state.h"
// XCB last: its names are plain C.
#include <xcb/xcb.h>

namespace tavorin::qt_linux {

namespace {

constexpr QRgb kSeeThrough = qRgb(255, 255, 255);
constexpr std::chrono::milliseconds kAnswerWait(500);
// How often the left button is looked at while the window manager moves the window: the
// release goes to the window manager, and this is how soon the store hears of it.
constexpr std::chrono::milliseconds kMoveWatch(30);
// How long the window manager leaves the window in one place before the store hears of it.
constexpr std::chrono::milliseconds kMoveRest(100);

PointerButtons ButtonSet(Qt::MouseButtons buttons) {
  return PointerButtons{buttons.testFlag(Qt::LeftButton), buttons.testFlag(Qt::RightButton),
                        buttons.testFlag(Qt::MiddleButton)};
}

// `picture` with pure white clear (alpha 0, premultiplied) and the rest opaque.
QImage WithWhiteClear(const QImage& picture) {
  QImage clear = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < clear.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(clear.scanLine(y));
    for (int x = 0; x < clear.width(); ++x) {
      if ((line[x] & RGB_MASK) == (kSeeThrough & RGB_MASK)) {
        line[x] = 0;
      }
    }
  }
  return clear;
}

// The face's three buttons; others (back, forward) are not the face's.
std::optional<PointerButton> FaceButton(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton:
      return PointerButton::Left;
    case Qt::RightButton:
      return PointerButton::Right;
    case Qt::MiddleButton:
      return PointerButton::Middle;
    default:
      return std::nullopt;
  }
}

QRect ToQRect(const PixelRect& rect) {
  return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

constexpr QRgb kRingColour =
    qRgb(kFocusRingColour.red, kFocusRingColour.green, kFocusRingColour.blue);
constexpr int kRingWidth = kFaceRingWidth;

// The desktop's key as the face names it; nothing for a key the face does not use.
std::optional<FaceKey> FaceKeyOf(const QKeyEvent& event) {
  const bool shift = event.modifiers().testFlag(Qt::ShiftModifier);
  switch (event.key()) {
    case Qt::Key_Tab:
      return shift ? FaceKey::ShiftTab : FaceKey::Tab;
    case Qt::Key_Backtab:
      return FaceKey::ShiftTab;
    case Qt::Key_Left:
      return FaceKey::Left;
    case Qt::Key_Right:
      return FaceKey::Right;
    case Qt::Key_Up:
      return FaceKey::Up;
    case Qt::Key_Down:
      return FaceKey::Down;
    case Qt::Key_Home:
      return FaceKey::Home;
    case Qt::Key_End:
      return FaceKey::End;
    case Qt::Key_Space:
      return FaceKey::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return FaceKey::Enter;
    case Qt::Key_Escape:
      return FaceKey::Escape;
    default:
      return std::nullopt;
  }
}

}  // namespace

FaceWindow::FaceWindow(const Pictures& images, PlatformEvents& events)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus),
      images_(images),
      events_(events) {
  setWindowTitle(QString::fromUtf8(kClockTitle.data(), static_cast<int>(kClockTitle.size())));
  setWindowIcon(images.Icon());
  setAttribute(Qt::WA_ShowWithoutActivating);
  // Qt shows tooltips only over the active window, and this one never is.
  setAttribute(Qt::WA_AlwaysShowToolTips);
  setAttribute(Qt::WA_OpaquePaintEvent);
  putDirectly_ = X11PicturePainter::Available();
  if (putDirectly_) {
    setAttribute(Qt::WA_PaintOnScreen);
    // Qt then makes the X window with a 32-bit ARGB visual; the pixels are still
    // this class's own.
    alpha_ = X11PicturePainter::AlphaAvailable();
    setAttribute(Qt::WA_TranslucentBackground, alpha_);
  }
  setFocusPolicy(Qt::NoFocus);
  setMouseTracking(true);  // moves without a button reach the core too, as elsewhere
  // The window is the face and no more: window managers that keep a whole window on
  // the screen (KWin, Mutter) then let the face reach every edge.
  const pictures::Scale scale = images.Scale();
  setFixedSize(pictures::ScaledFaceWidth(scale), pictures::ScaledFaceHeight(scale));
  if (putDirectly_) {
    white_ = QImage(size(), QImage::Format_RGB32);
    white_.fill(kSeeThrough);
  }
  answerWait_.setSingleShot(true);
  answerWait_.setInterval(kAnswerWait);
  connect(&answerWait_, &QTimer::timeout, this, [this] {
    unansweredMoves_ = 0;
    ReadBackPlace();
  });
  onXWayland_ = OnXWayland();
  wmMoveRest_.setSingleShot(true);
  wmMoveRest_.setInterval(kMoveRest);
  connect(&wmMoveRest_, &QTimer::timeout, this, [this] { events_.OnWindowPlaced(); });
  wmMoveWatch_.setInterval(kMoveWatch);
  connect(&wmMoveWatch_, &QTimer::timeout, this, [this] {
    if (!QueryPointer().leftDown) {
      EndMoveWithPointer();
    }
  });
}

QRect FaceWindow::CellBounds(int cell) const { return ToQRect(cells_.at(cell).bounds); }

void FaceWindow::UpdateFaceCells(const std::vector<FaceCellView>& changed) {
  for (const FaceCellView& view : changed) {
    const int cell = view.cell;
    const QImage& picture = images_.Of(view);
    const bool outlineChanged = pictures_.at(cell).isNull() != picture.isNull() ||
                                cells_.at(cell).bounds.right != view.bounds.right;
    changed_ += CellBounds(cell);  // where it stood, if it moved
    cells_.at(cell) = view;
    pictures_.at(cell) = picture;
    if (cell == ring_) {
      ringed_.erase(cell);  // redrawn round the cell as it is now
      pictures_.at(cell) = Ringed(cell);
    }
    shown_.at(cell) = ForWindow(pictures_.at(cell));
    if (outlineChanged && seeThrough_) {
      shapeStale_ = true;  // the cell's white gap becomes face
    }
    changed_ += CellBounds(cell);
  }
}

void FaceWindow::PaintChangedCells() {
  ApplyShape();
  if (changed_.isEmpty()) {
    return;
  }
  const QRegion changed = std::exchange(changed_, QRegion());
  if (isVisible()) {
    repaint(changed);  // a hidden window is drawn whole when it is next exposed
  }
}

void FaceWindow::MakeSeeThrough() {
  seeThrough_ = true;
  shapeStale_ = true;
  if (alpha_) {
    for (int cell = 0; cell < kCellCount; ++cell) {
      shown_.at(cell) = ForWindow(pictures_.at(cell));
    }
    white_ = WithWhiteClear(white_);
    changed_ += rect();
  }
}

QImage FaceWindow::ForWindow(const QImage& picture) {
  if (!alpha_ || !seeThrough_ || picture.isNull()) {
    return picture;
  }
  // A few pictures take turns in a cell: each is cleared once.
  auto [found, added] = cleared_.try_emplace(picture.cacheKey());
  if (added) {
    found->second = WithWhiteClear(picture);
  }
  return found->second;
}

void FaceWindow::ApplyShape() {
  if (std::exchange(shapeStale_, false)) {
    UpdateShape();
  }
}

void FaceWindow::UpdateShape() {
  // The window as painted, then every pixel that is not pure white.
  QImage face(size(), QImage::Format_RGB32);
  face.fill(kSeeThrough);
  {
    QPainter painter(&face);
    for (int cell = 0; cell < kCellCount; ++cell) {
      if (!pictures_.at(cell).isNull()) {
        painter.drawImage(CellBounds(cell).topLeft(), pictures_.at(cell),
                          pictures_.at(cell).rect());
      }
    }
  }
  QRegion shape;
  for (int y = 0; y < face.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(face.constScanLine(y));
    for (int x = 0; x < face.width();) {
      if ((line[x] & RGB_MASK) == (kSeeThrough & RGB_MASK)) {
        ++x;
        continue;
      }
      const int start = x;
      while (x < face.width() && (line[x] & RGB_MASK) != (kSeeThrough & RGB_MASK)) {
        ++x;
      }
      shape += QRect(start, y, x - start, 1);
    }
  }
  setMask(shape);
}

void FaceWindow::Show() {
  if (!isVisible()) {
    if (!band_) {
      band_ = std::make_unique<KeepAboveBand>(winId());
    }
    band_->Ask(above_);
    // Hints are the client's to set only while the window is unmapped; Qt keeps them
    // and adds its own when it maps the window. With a window manager, keep-above is
    // asked for right behind the map instead; without one, no one answers requests,
    // and the state set before mapping is all there is.
    const bool managed = WindowManagerRuns();
    SetInitialWindowState(winId(), above_ && !managed);
    ApplyShape();  // mapped with its outline, never as a white rectangle first
    show();
    band_->Mapping();
    // Qt has written its size hints as it mapped the window; the window manager
    // reads them when it handles the map, after this request.
    MarkPositionAsChosen(winId());
    if (!managed && putDirectly_) {
      // Unmanaged, the window is mapped as the server reads the request: the face goes
      // out now, not after whatever start-up does next (a save waits for the disk), nor
      // a round trip later, when Qt hears of the expose. A managed window is drawn once
      // its window manager has mapped it.
      PutOnScreen(std::exchange(changed_, QRegion()));
    }
  }
}

void FaceWindow::MoveWindowTo(QPoint topLeft) {
  place_ = topLeft;
  if (isVisible() && WindowManagerRuns()) {
    ++unansweredMoves_;
    answerWait_.start();
  }
  // The native window first, as the frame's corner: the request goes out even to where
  // Qt already has the window (0,0 at the first start), where a window manager would
  // otherwise place it as it likes, and the hints carry the north-west gravity (with
  // static gravity fluxbox counts a corner at 0,0 as off the screen and places the
  // window itself). The widget's own move then finds the window there and sends
  // nothing more: one move per drag step.
  if (QWindow* window = windowHandle()) {
    window->setFramePosition(topLeft);
  }
  move(topLeft);
}

bool FaceWindow::MoveWithPointer() {
  // On X itself the pointer's places are true mid-move, and the clock's own drag follows
  // even a flick that ends before a window manager could take the pointer.
  if (!onXWayland_) {
    return false;
  }
  QWindow* window = windowHandle();
  // Qt ungrabs the pointer and asks the window manager, where it offers the move.
  if (window == nullptr || !isVisible() || !window->startSystemMove()) {
    return false;
  }
  wmMoves_ = true;
  wmMoveWatch_.start();
  return true;
}

void FaceWindow::EndMoveWithPointer() {
  if (!std::exchange(wmMoves_, false)) {
    return;
  }
  wmMoveWatch_.stop();
  wmMoveRest_.stop();
  // The store takes the place the window manager left the window at.
  unansweredMoves_ = 0;
  ReadBackPlace();
  const QPoint screen = QueryPointer().onScreen;
  const QPoint inWindow = screen - place_;
  events_.OnPointerRelease(PointerButton::Left, PointerPlace{PixelPoint{inWindow.x(), inWindow.y()},
                                                             PixelPoint{screen.x(), screen.y()}});
}

void FaceWindow::SetTopMostBand(bool topMost) {
  const bool leaving = above_ && !topMost;
  above_ = topMost;
  if (isVisible() && band_) {
    band_->Ask(topMost);
    // Out of the band, the window the user works in comes over the clock where the
    // window manager would keep the clock over it; in it, the clock comes to the front
    // of its band.
    if (!leaving || !LeaverStaysOverTheActiveWindow() || !RestackBelowActiveWindow(winId())) {
      raise();
    }
  } else {
    Show();
  }
}

QPaintEngine* FaceWindow::paintEngine() const {
  return putDirectly_ ? nullptr : QWidget::paintEngine();
}

void FaceWindow::paintEvent(QPaintEvent* event) {
  if (putDirectly_) {
    PutOnScreen(event->region());
  } else {
    PaintWithQt(event->region());
  }
}

void FaceWindow::PaintWithQt(const QRegion& area) {
  QPainter painter(this);
  painter.setClipRegion(area);
  painter.fillRect(area.boundingRect(), QColor(kSeeThrough));
  for (int cell = 0; cell < kCellCount; ++cell) {
    const QRect rect = CellBounds(cell);
    if (!pictures_.at(cell).isNull() && area.intersects(rect)) {
      painter.drawImage(rect.topLeft(), pictures_.at(cell), ToQRect(cells_.at(cell).pictureArea));
    }
  }
}

void FaceWindow::PutOnScreen(const QRegion& area) {
  QRegion blank = area;
  for (int cell = 0; cell < kCellCount; ++cell) {
    const QRect rect = CellBounds(cell);
    const QImage& picture = shown_.at(cell);
    if (picture.isNull() || !area.intersects(rect)) {
      continue;
    }
    const QRect shown = ToQRect(cells_.at(cell).pictureArea);
    onScreen_.Put(winId(), picture, shown, rect.topLeft());
    blank -= shown.translated(rect.topLeft());
  }
  for (const QRect& rect : blank) {
    onScreen_.Put(winId(), white_, rect, rect.topLeft());
  }
  onScreen_.Flush();
}

void FaceWindow::ReadBackPlace() {
  if (!isVisible() || unansweredMoves_ > 0) {
    return;
  }
  const QPoint standing = ClientCorner(winId());
  if (standing != place_) {
    place_ = standing;
    if (wmMoves_) {
      wmMoveRest_.start();
    } else {
      events_.OnWindowPlaced();
    }
  }
}

PointerPlace FaceWindow::PlaceOf(const QMouseEvent& event) const {
  const QPoint screen = event.globalPosition().toPoint();
  const QPoint window = screen - place_;
  return PointerPlace{PixelPoint{window.x(), window.y()}, PixelPoint{screen.x(), screen.y()}};
}

void FaceWindow::mousePressEvent(QMouseEvent* event) {
  if (const auto button = FaceButton(event->button())) {
    events_.OnPointerPress(*button, PlaceOf(*event));
  }
}

void FaceWindow::mouseMoveEvent(QMouseEvent* event) {
  if (wmMoves_) {
    // The window manager's move ends before the pointer is seen again with its left
    // button up.
    if (!event->buttons().testFlag(Qt::LeftButton)) {
      EndMoveWithPointer();
    }
    return;
  }
  events_.OnPointerMove(ButtonSet(event->buttons()), PlaceOf(*event));
}

void FaceWindow::mouseReleaseEvent(QMouseEvent* event) {
  if (wmMoves_) {
    // The window manager's move has ended; its places are true, the event's may not be.
    if (event->button() == Qt::LeftButton) {
      EndMoveWithPointer();
    }
    return;
  }
  if (const auto button = FaceButton(event->button())) {
    events_.OnPointerRelease(*button, PlaceOf(*event));
  }
}

void FaceWindow::hideEvent(QHideEvent* event) {
  // An unmapped window loses X's grab with it; the core handles the report once the
  // call that hid the window has ended.
  events_.OnPointerLost();
  StopTakingFocus();
  QWidget::hideEvent(event);
}

void FaceWindow::TakeFocus() {
  if (!takesFocus_) {
    const std::uintptr_t focused = FocusedWindow();
    focusReturn_ = focused != winId() ? focused : 0;
  }
  takesFocus_ = true;
  // Only now, and only on the user's request, may the window manager give it the focus:
  // a click on the face never does (WM_HINTS input).
  windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, false);
  GiveFocusTo(winId());
}

void FaceWindow::GiveFocusBack() {
  const std::uintptr_t back = std::exchange(focusReturn_, 0);
  StopTakingFocus();
  GiveFocusTo(back);
}

void FaceWindow::StopTakingFocus() {
  if (!std::exchange(takesFocus_, false)) {
    return;
  }
  windowHandle()->setFlag(Qt::WindowDoesNotAcceptFocus, true);
  events_.OnKeyboardFocusLost();
}

const QImage& FaceWindow::Ringed(int cell) {
  auto [found, added] = ringed_.try_emplace(cell);
  if (added) {
    // The part of the cell's picture the face model says it shows.
    const PixelRect& part = cells_.at(cell).pictureArea;
    const QRect bounds(QPoint(0, 0), CellBounds(cell).size());
    QImage ringed = images_.Design(cells_.at(cell).design)
                        .copy(ToQRect(part))
                        .convertToFormat(QImage::Format_RGB32);
    QPainter painter(&ringed);
    painter.fillRect(QRect(0, 0, bounds.width(), kRingWidth), kRingColour);
    painter.fillRect(QRect(0, bounds.height() - kRingWidth, bounds.width(), kRingWidth),
                     kRingColour);
    painter.fillRect(QRect(0, 0, kRingWidth, bounds.height()), kRingColour);
    painter.fillRect(QRect(bounds.width() - kRingWidth, 0, kRingWidth, bounds.height()),
                     kRingColour);
    found->second = ringed;
  }
  return found->second;
}

void FaceWindow::ShowFocusRing(int cell) {
  if (cell == ring_) {
    return;
  }
  const int before = std::exchange(ring_, cell);
  if (before >= 0) {
    pictures_.at(before) = images_.Design(cells_.at(before).design);
    shown_.at(before) = ForWindow(pictures_.at(before));
    changed_ += CellBounds(before);
  }
  if (cell >= 0) {
    pictures_.at(cell) = Ringed(cell);
    shown_.at(cell) = ForWindow(pictures_.at(cell));
    changed_ += CellBounds(cell);
  }
  // The ring covers white that the shape cut out, and gives it back.
  if (seeThrough_) {
    shapeStale_ = true;
  }
}

void FaceWindow::keyPressEvent(QKeyEvent* event) {
  if (const auto key = FaceKeyOf(*event)) {
    events_.OnFaceKey(*key);
    return;
  }
  QWidget::keyPressEvent(event);
}

void FaceWindow::closeEvent(QCloseEvent* event) {
  event->ignore();  // the core decides
  events_.OnClockCloseRequested();
}

bool FaceWindow::event(QEvent* event) {
  // Tab and Shift+Tab walk the face, not Qt's chain of focusable widgets.
  if (event->type() == QEvent::KeyPress) {
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return true;
  }
  if (event->type() == QEvent::WindowDeactivate) {
    StopTakingFocus();
  }
  if (event->type() == QEvent::WindowActivate && ring_ >= 0) {
    // A screen reader hears of a focus only in the active window: said again once it is.
    QMetaObject::invokeMethod(
        this, [this] { TellFocus(*this, ring_); }, Qt::QueuedConnection);
  }
  if (event->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(event);
    const int cell = events_.FaceCellAt(PixelPoint{help->pos().x(), help->pos().y()});
    const std::string& tip = cell >= 0 ? cells_.at(cell).tooltip : std::string();
    if (!tip.empty()) {
      QToolTip::showText(help->globalPos(),
                         QString::fromUtf8(tip.data(), static_cast<qsizetype>(tip.size())), this,
                         CellBounds(cell));
    } else {
      QToolTip::hideText();
    }
    return true;
  }
  return QWidget::event(event);
}

bool FaceWindow::nativeEvent(const QByteArray& eventType, void* message, qintptr* result) {
  if (eventType == "xcb_generic_event_t") {
    switch (static_cast<const xcb_generic_event_t*>(message)->response_type & ~0x80) {
      case XCB_MAP_NOTIFY:
        MarkWithoutShadow(winId());
        break;
      case XCB_CONFIGURE_NOTIFY:
        // Real or sent by the window manager: each answers one move.
        if (unansweredMoves_ > 0 && --unansweredMoves_ == 0) {
          answerWait_.stop();
        }
        ReadBackPlace();
        break;
      default:
        break;
    }
  }
  return QWidget::nativeEvent(eventType, message, result);
}

}  // namespace tavorin::qt_linux
