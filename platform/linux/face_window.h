// The clock window's native widget on Linux: a frameless, unfocusable strip of 21
// picture cells, drawn as the core's face model describes them, whose X shape follows
// the face, so white lets the desktop and the pointer through.
#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTimer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/face_layout.h"
#include "platform/linux/x11_keep_above_band.h"
#include "platform/linux/x11_picture_painter.h"
#include "platform/platform.h"

namespace tavorin::qt_linux {

class Pictures;

class FaceWindow final : public QWidget {
 public:
  FaceWindow(const Pictures& images, PlatformEvents& events);

  // The cells are drawn as described by the next PaintChangedCells().
  void UpdateFaceCells(const std::vector<FaceCellView>& changed);
  // Draws the cells changed since the last call, at once: called as the event loop
  // goes idle, so a tick's cells reach the screen in one flush, without a posted
  // update request waking the loop again.
  void PaintChangedCells();
  // From now on white is cut out of the window's shape.
  void MakeSeeThrough();
  // Keep-above or not; maps the window, never activates it.
  void SetTopMostBand(bool topMost);
  // Maps the window with its hints, never activates it.
  void Show();
  void Hide() { hide(); }
  // Puts the window's top-left corner at `topLeft`, the place a window manager keeps:
  // the window has no frame, so its frame's corner is the face's.
  void MoveWindowTo(QPoint topLeft);
  // On XWayland, the window manager moves the window with the pointer until the left
  // button is up (_NET_WM_MOVERESIZE), then the release is reported; false where it
  // offers no such move, and on X itself.
  [[nodiscard]] bool MoveWithPointer();
  // Where the window stands: the place last asked for, until the window manager has
  // answered that request by putting it elsewhere.
  [[nodiscard]] QPoint WindowPosition() const { return place_; }
  // Face cell `cell` within the window, as the face model last described it.
  [[nodiscard]] QRect CellBounds(int cell) const;
  // The core, for the window's accessible interface (face_accessible.h).
  [[nodiscard]] PlatformEvents& Events() const { return events_; }
  // The keyboard route: the window accepts the focus and takes it, remembering the
  // window that had it; GiveFocusBack returns it there and makes the window take none
  // again, as it does by itself when the focus goes elsewhere.
  void TakeFocus();
  void GiveFocusBack();
  // The focus ring on face cell `cell`, -1 for none; drawn with the next paint.
  void ShowFocusRing(int cell);

 protected:
  [[nodiscard]] QPaintEngine* paintEngine() const override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Each map puts the window in a new frame of the window manager's.
  bool nativeEvent(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  // Once the window manager has answered every move asked of it (ICCCM: a configure
  // event for each, even one it refused), where the window really stands; a place
  // other than the known one is reported to the core.
  void ReadBackPlace();
  // The pointer in window and screen pixels; the window place from its screen position
  // and where the window stands now: an event's own window coordinates can trail a
  // drag's last move.
  [[nodiscard]] PointerPlace PlaceOf(const QMouseEvent& event) const;
  // The shape follows the face's outline, set once per change of it: the cells filled
  // one by one at start-up change it once.
  void ApplyShape();
  void UpdateShape();
  // `picture` as the window takes it: once see-through, white clear in a window with alpha.
  [[nodiscard]] QImage ForWindow(const QImage& picture);
  // Through Qt's backing store, or straight into the X window.
  void PaintWithQt(const QRegion& area);
  void PutOnScreen(const QRegion& area);
  // Back to a window that takes no focus, once the focus went elsewhere.
  void StopTakingFocus();
  // The hot spot's picture with the focus ring drawn round its cell.
  [[nodiscard]] const QImage& Ringed(int cell);

  const Pictures& images_;
  PlatformEvents& events_;
  // Each cell as the face model last described it, and the picture that makes it.
  std::array<FaceCellView, kCellCount> cells_{};
  std::array<QImage, kCellCount> pictures_;
  QRegion changed_;
  // Where the X screen takes the pictures as they are, they go straight to the
  // window: a second's cell costs one request, and no backing store or painter.
  bool putDirectly_ = false;
  // Where it also offers windows with alpha, the window has it, and the see-through
  // white goes to it with alpha 0 besides being cut out of the shape: a compositor
  // then shows nothing there, and one that draws a shadow from the window's
  // rectangle (xcompmgr -c) draws none for a window with alpha. The shape stays: it
  // lets the pointer through, and without a compositor alpha counts for nothing.
  bool alpha_ = false;
  X11PicturePainter onScreen_;
  std::array<QImage, kCellCount> shown_;  // the cells' pictures as the window takes them
  std::map<qint64, QImage> cleared_;      // by the picture's cacheKey()
  QImage white_;                          // what the window shows where no cell is
  QPoint place_;
  int unansweredMoves_ = 0;
  // A window manager that answers no move at all is read back after a while.
  QTimer answerWait_;
  // While the window manager moves the window: it holds the pointer, and the release
  // goes to it, so the left button is watched for the move's end.
  void EndMoveWithPointer();
  bool onXWayland_ = false;
  bool wmMoves_ = false;
  QTimer wmMoveWatch_;
  // Its places are reported once the window rests, not at every step.
  QTimer wmMoveRest_;
  bool seeThrough_ = false;
  bool shapeStale_ = false;  // the outline changed since the shape was last set
  bool above_ = false;
  std::unique_ptr<KeepAboveBand> band_;  // made with the X window
  bool takesFocus_ = false;              // between TakeFocus and the focus leaving
  std::uintptr_t focusReturn_ = 0;       // the X window that had the focus before
  int ring_ = -1;
  std::map<int, QImage> ringed_;  // by cell
};

}  // namespace tavorin::qt_linux
