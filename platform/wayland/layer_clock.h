// The clock window on Wayland: the face as a layer surface of the layer shell, anchored
// to an output's top-left corner with margins for its place, in the top layer (kept
// above windows) or the bottom one, with the face's outline as its input region and
// popups for its tooltips and its problem note. Places are physical pixels of one
// desktop-wide layout: the outputs' logical layout times the face's scale.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRegion>
#include <QString>
#include <QTimer>

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/platform.h"
#include "platform/wayland/note_popup.h"
#include "platform/wayland/shm_picture.h"
#include "platform/wayland/wayland_connection.h"

namespace tavorin::wayland {

// What the layer surface hears of the pointer and the outputs. Places are physical
// pixels, on the desktop and within the face; each call comes from the event loop.
class LayerClockListener {
 public:
  virtual void OnPress(PointerButton button, PointerPlace at) = 0;
  virtual void OnMove(PointerButtons held, PointerPlace at) = 0;
  virtual void OnRelease(PointerButton button, PointerPlace at) = 0;
  // The surface went (hidden, or made anew on another layer) while a button was held.
  virtual void OnPointerLost() = 0;
  virtual void OnOutputsChanged() = 0;
  // The face cell under `inFace` (physical pixels within the face), or -1: the core's.
  [[nodiscard]] virtual int CellAt(QPoint inFace) const = 0;

 protected:
  ~LayerClockListener() = default;
};

// A face cell's tooltip (empty: none) and the cell's rectangle within the face, physical
// pixels; the tips are by cell.
struct FaceTip {
  QRect rect;
  QString text;
};

class LayerClock {
 public:
  // The face is `faceSize` physical pixels, drawn at `percent` (100, 150, 200...): at a whole
  // multiple the surface's buffer scale, otherwise a viewport that shows the picture at the
  // surface's logical size.
  LayerClock(Connection& connection, int percent, QSize faceSize, LayerClockListener& listener);
  ~LayerClock();
  LayerClock(const LayerClock&) = delete;
  LayerClock& operator=(const LayerClock&) = delete;

  // The face's pixels, premultiplied ARGB, see-through where alpha is 0; shown at once
  // where the surface is up. `outline` (physical pixels) takes the pointer; nothing
  // keeps the last one.
  void SetFace(const QImage& face, const std::optional<QRegion>& outline);
  // The face's top-left corner on the desktop.
  void MoveTo(QPoint place);
  [[nodiscard]] QPoint Place() const { return place_; }
  void Show();
  void Hide();
  // Top layer (above windows) or bottom layer (under them), applied at once.
  void SetTop(bool top);
  void SetTips(std::vector<FaceTip> tips);
  // Adds `text` to the problem note, its top-left corner at `below` on the desktop, or
  // its bottom-left at `above` where the output has no room below; a click puts the note
  // away.
  void AddNote(const QString& text, QPoint below, QPoint above);
  // The outputs' rectangles on the desktop, physical pixels.
  [[nodiscard]] std::vector<QRect> OutputRects() const;

 private:
  static void Configure(void* data, zwlr_layer_surface_v1* surface, std::uint32_t serial,
                        std::uint32_t width, std::uint32_t height);
  static void Closed(void* data, zwlr_layer_surface_v1* surface);
  static void PlaceApplied(void* data, wl_callback* callback, std::uint32_t time);
  static void PointerEnter(void* data, wl_pointer* pointer, std::uint32_t serial,
                           wl_surface* surface, wl_fixed_t x, wl_fixed_t y);
  static void PointerLeave(void* data, wl_pointer* pointer, std::uint32_t serial,
                           wl_surface* surface);
  static void PointerMotion(void* data, wl_pointer* pointer, std::uint32_t time, wl_fixed_t x,
                            wl_fixed_t y);
  static void PointerButton(void* data, wl_pointer* pointer, std::uint32_t serial,
                            std::uint32_t time, std::uint32_t button, std::uint32_t state);

  void ListenToPointer();
  void Map();
  void Unmap();
  void Paint();
  void ApplyInputRegion();
  // The output the face's corner lies on (the nearest, where none holds it), and the
  // margins from its corner in its logical pixels.
  [[nodiscard]] const Output* OutputFor(QPoint place, QPoint& margins) const;
  // The pointer's place on the desktop from `local`, the surface coordinates of a motion.
  [[nodiscard]] QPoint DesktopPlaceOf(QPointF local) const;
  // The pointer's last place as the core takes it. A button event carries no place: its
  // pointer is where the last motion put it, wherever the surface stands since.
  [[nodiscard]] PointerPlace PlaceNow() const;
  void Hover(QPoint inFace);
  void HideTip();
  void ShowTip();
  void ShowNote();

  Connection& connection_;
  LayerClockListener& listener_;
  double factor_;    // physical pixels per logical pixel
  int bufferScale_;  // the surface's buffer scale: the factor where whole, else 1
  wp_viewport* viewport_ = nullptr;
  [[nodiscard]] int Physical(int logical) const;
  [[nodiscard]] int Logical(int physical) const;
  [[nodiscard]] QSize LogicalFaceSize() const;
  // Popups' text is drawn at the whole scale at or above the face's.
  [[nodiscard]] int PopupScale() const { return static_cast<int>(std::ceil(factor_)); }
  QSize faceSize_;
  QImage face_;
  QRegion outline_;
  bool outlineKnown_ = false;
  ShmPictures pictures_;
  QPoint place_;
  // Where the compositor has put the surface, as far as it has said; and where it stood
  // when the first button of the press went down.
  QPoint applied_;
  QPoint appliedAtPress_;
  struct PendingPlace {
    wl_callback* callback = nullptr;
    QPoint place;
  };
  std::vector<std::unique_ptr<PendingPlace>> pendingPlaces_;
  const Output* output_ = nullptr;
  wl_surface* surface_ = nullptr;
  zwlr_layer_surface_v1* layer_ = nullptr;
  bool configured_ = false;
  bool shown_ = false;
  bool top_ = false;
  // The pointer.
  wl_pointer* listenedPointer_ = nullptr;
  wl_surface* pointerOver_ = nullptr;
  QPoint onScreen_;
  PointerButtons held_;
  // Tooltips: the one pointed at, shown after a rest there.
  std::vector<FaceTip> tips_;
  int hoveredTip_ = -1;
  // Also the receiver of the surface's own queued calls, which end with it.
  QTimer tipWait_;
  std::unique_ptr<NotePopup> tip_;
  QString noteText_;  // until a click puts it away
  QPoint noteBelow_;
  QPoint noteAbove_;
  std::unique_ptr<NotePopup> note_;
};

}  // namespace tavorin::wayland
