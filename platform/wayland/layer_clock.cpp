#include "platform/wayland/layer_clock.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>

namespace tavorin::wayland {

namespace {

constexpr char kNamespace[] = "tavorin";
constexpr std::chrono::milliseconds kTipWait(700);  // as long as Qt waits for its tooltips

std::optional<tavorin::PointerButton> FaceButton(std::uint32_t button) {
  switch (button) {
    case BTN_LEFT:
      return tavorin::PointerButton::Left;
    case BTN_RIGHT:
      return tavorin::PointerButton::Right;
    case BTN_MIDDLE:
      return tavorin::PointerButton::Middle;
    default:
      return std::nullopt;
  }
}

bool& HeldBit(PointerButtons& held, tavorin::PointerButton button) {
  switch (button) {
    case tavorin::PointerButton::Left:
      return held.left;
    case tavorin::PointerButton::Right:
      return held.right;
    case tavorin::PointerButton::Middle:
      break;
  }
  return held.middle;
}

bool AnyHeld(const PointerButtons& held) { return held.left || held.right || held.middle; }

void PointerNothing(void* /*data*/, wl_pointer* /*pointer*/) {}
void PointerAxis(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*time*/,
                 std::uint32_t /*axis*/, wl_fixed_t /*value*/) {}
void PointerAxisSource(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*source*/) {}
void PointerAxisStop(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*time*/,
                     std::uint32_t /*axis*/) {}
void PointerAxisDiscrete(void* /*data*/, wl_pointer* /*pointer*/, std::uint32_t /*axis*/,
                         std::int32_t /*discrete*/) {}

// The distance from `point` to `rect`, 0 inside.
long long DistanceSquared(QPoint point, const QRect& rect) {
  const long long dx = std::max({rect.left() - point.x(), 0, point.x() - rect.right()});
  const long long dy = std::max({rect.top() - point.y(), 0, point.y() - rect.bottom()});
  return dx * dx + dy * dy;
}

}  // namespace

LayerClock::LayerClock(Connection& connection, int percent, QSize faceSize,
                       LayerClockListener& listener)
    : connection_(connection),
      listener_(listener),
      factor_(percent / 100.0),
      bufferScale_(percent % 100 == 0 || connection.Viewporter() == nullptr ? percent / 100 : 1),
      faceSize_(faceSize),
      pictures_(connection.Shm(), faceSize.width(), faceSize.height()) {
  face_ = QImage(faceSize_, QImage::Format_ARGB32_Premultiplied);
  face_.fill(Qt::white);
  tipWait_.setSingleShot(true);
  tipWait_.setInterval(kTipWait);
  QObject::connect(&tipWait_, &QTimer::timeout, &tipWait_, [this] { ShowTip(); });
  connection_.onPointerChanged = [this] { ListenToPointer(); };
  connection_.onOutputsChanged = [this] {
    const std::vector<const Output*> outputs = connection_.Outputs();
    if (output_ != nullptr && std::find(outputs.begin(), outputs.end(), output_) == outputs.end()) {
      // Its output went: on the output its place now falls on (the first, where none is left
      // near it), before the clock's rules place it anew.
      output_ = nullptr;
      if (layer_ != nullptr) {
        Unmap();
        Map();
      }
    }
    listener_.OnOutputsChanged();
  };
  ListenToPointer();
}

LayerClock::~LayerClock() {
  connection_.onPointerChanged = nullptr;
  connection_.onOutputsChanged = nullptr;
  Unmap();
}

void LayerClock::ListenToPointer() {
  wl_pointer* pointer = connection_.Pointer();
  if (pointer == nullptr || pointer == listenedPointer_) {
    return;
  }
  listenedPointer_ = pointer;
  static constexpr wl_pointer_listener kListener{
      PointerEnter,   PointerLeave,      PointerMotion,   PointerButton,       PointerAxis,
      PointerNothing, PointerAxisSource, PointerAxisStop, PointerAxisDiscrete, PointerAxisDiscrete};
  wl_pointer_add_listener(pointer, &kListener, this);
}

int LayerClock::Physical(int logical) const {
  return static_cast<int>(std::lround(logical * factor_));
}

int LayerClock::Logical(int physical) const {
  return static_cast<int>(std::lround(physical / factor_));
}

QSize LayerClock::LogicalFaceSize() const {
  return {Logical(faceSize_.width()), Logical(faceSize_.height())};
}

std::vector<QRect> LayerClock::OutputRects() const {
  std::vector<QRect> rects;
  for (const Output* output : connection_.Outputs()) {
    rects.emplace_back(Physical(output->x), Physical(output->y), Physical(output->LogicalWidth()),
                       Physical(output->LogicalHeight()));
  }
  return rects;
}

const Output* LayerClock::OutputFor(QPoint place, QPoint& margins) const {
  const std::vector<const Output*> outputs = connection_.Outputs();
  if (outputs.empty()) {
    return nullptr;
  }
  const std::vector<QRect> rects = OutputRects();
  std::size_t best = 0;
  for (std::size_t index = 1; index < rects.size(); ++index) {
    if (DistanceSquared(place, rects[index]) < DistanceSquared(place, rects[best])) {
      best = index;
    }
  }
  QPoint fromCorner = place - rects[best].topLeft();
  if (DistanceSquared(place, rects[best]) > 0) {
    // On no output (the one it stood on went): all of the face on the nearest.
    const QRect& on = rects[best];
    fromCorner =
        QPoint(std::clamp(fromCorner.x(), 0, std::max(0, on.width() - faceSize_.width())),
               std::clamp(fromCorner.y(), 0, std::max(0, on.height() - faceSize_.height())));
  }
  margins = QPoint(Logical(fromCorner.x()), Logical(fromCorner.y()));
  return outputs[best];
}

void LayerClock::Map() {
  QPoint margins;
  output_ = OutputFor(place_, margins);
  const std::vector<QRect> rects = OutputRects();
  if (output_ != nullptr && std::none_of(rects.begin(), rects.end(), [this](const QRect& rect) {
        return rect.contains(place_);
      })) {
    // Brought on.
    place_ = QPoint(Physical(output_->x + margins.x()), Physical(output_->y + margins.y()));
  }
  surface_ = wl_compositor_create_surface(connection_.Compositor());
  wl_surface_set_buffer_scale(surface_, bufferScale_);
  if (bufferScale_ == 1 && factor_ != 1 && connection_.Viewporter() != nullptr) {
    viewport_ = wp_viewporter_get_viewport(connection_.Viewporter(), surface_);
    wp_viewport_set_destination(viewport_, LogicalFaceSize().width(), LogicalFaceSize().height());
  }
  layer_ = zwlr_layer_shell_v1_get_layer_surface(
      connection_.LayerShell(), surface_, output_ != nullptr ? output_->output : nullptr,
      top_ ? ZWLR_LAYER_SHELL_V1_LAYER_TOP : ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM, kNamespace);
  static constexpr zwlr_layer_surface_v1_listener kListener{Configure, Closed};
  zwlr_layer_surface_v1_add_listener(layer_, &kListener, this);
  zwlr_layer_surface_v1_set_size(layer_, static_cast<std::uint32_t>(LogicalFaceSize().width()),
                                 static_cast<std::uint32_t>(LogicalFaceSize().height()));
  zwlr_layer_surface_v1_set_anchor(
      layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
  // Its place is its margins alone, wherever panels keep their zones.
  zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
  zwlr_layer_surface_v1_set_margin(layer_, margins.y(), 0, 0, margins.x());
  zwlr_layer_surface_v1_set_keyboard_interactivity(layer_, 0);
  ApplyInputRegion();
  configured_ = false;
  wl_surface_commit(surface_);  // the compositor answers with a configure
  applied_ = place_;
}

void LayerClock::Unmap() {
  HideTip();
  note_.reset();
  if (layer_ == nullptr) {
    return;
  }
  const bool wasHeld = pointerOver_ == surface_ && AnyHeld(held_);
  if (pointerOver_ == surface_) {
    pointerOver_ = nullptr;
  }
  for (const auto& pending : pendingPlaces_) {
    wl_callback_destroy(pending->callback);  // a surface that goes shows no more frames
  }
  pendingPlaces_.clear();
  zwlr_layer_surface_v1_destroy(layer_);
  if (viewport_ != nullptr) {
    wp_viewport_destroy(viewport_);
    viewport_ = nullptr;
  }
  wl_surface_destroy(surface_);
  layer_ = nullptr;
  surface_ = nullptr;
  configured_ = false;
  if (wasHeld) {
    held_ = PointerButtons{};
    // Said once the call that took the surface away has returned.
    QTimer::singleShot(0, &tipWait_, [this] { listener_.OnPointerLost(); });
  }
}

void LayerClock::Configure(void* data, zwlr_layer_surface_v1* surface, std::uint32_t serial,
                           std::uint32_t /*width*/, std::uint32_t /*height*/) {
  auto* self = static_cast<LayerClock*>(data);
  zwlr_layer_surface_v1_ack_configure(surface, serial);
  const bool first = !self->configured_;
  self->configured_ = true;
  self->Paint();
  if (first && !self->noteText_.isEmpty()) {
    self->ShowNote();
  }
}

void LayerClock::Closed(void* data, zwlr_layer_surface_v1* /*surface*/) {
  // Its output went: shown again on the output its place now falls on (the first, where
  // none is left near it).
  auto* self = static_cast<LayerClock*>(data);
  self->Unmap();
  if (self->shown_) {
    QTimer::singleShot(0, &self->tipWait_, [self] {
      if (self->shown_ && self->layer_ == nullptr) {
        self->Map();
      }
    });
  }
}

void LayerClock::Paint() {
  if (!configured_) {
    return;  // drawn as the compositor configures it
  }
  ShmPicture* picture = pictures_.Free();
  if (picture == nullptr) {
    return;  // the next change draws it
  }
  std::memcpy(picture->Image().bits(), face_.constBits(),
              static_cast<std::size_t>(face_.sizeInBytes()));
  picture->MarkAttached();
  wl_surface_attach(surface_, picture->Buffer(), 0, 0);
  wl_surface_damage_buffer(surface_, 0, 0, face_.width(), face_.height());
  wl_surface_commit(surface_);
}

void LayerClock::ApplyInputRegion() {
  if (surface_ == nullptr || !outlineKnown_) {
    return;
  }
  // In surface coordinates: a surface pixel takes the pointer where any of its physical
  // pixels is face.
  wl_region* region = wl_compositor_create_region(connection_.Compositor());
  for (const QRect& rect : outline_) {
    const int left = static_cast<int>(std::floor(rect.left() / factor_));
    const int top = static_cast<int>(std::floor(rect.top() / factor_));
    const int right = static_cast<int>(std::ceil((rect.right() + 1) / factor_));
    const int bottom = static_cast<int>(std::ceil((rect.bottom() + 1) / factor_));
    wl_region_add(region, left, top, right - left, bottom - top);
  }
  wl_surface_set_input_region(surface_, region);
  wl_region_destroy(region);
}

void LayerClock::SetFace(const QImage& face, const std::optional<QRegion>& outline) {
  face_ = face;
  if (outline) {
    outline_ = *outline;
    outlineKnown_ = true;
    ApplyInputRegion();
  }
  Paint();
}

void LayerClock::MoveTo(QPoint place) {
  place_ = place;
  if (layer_ == nullptr) {
    return;
  }
  QPoint margins;
  if (OutputFor(place_, margins) != output_) {
    // A layer surface keeps the output it was made for.
    Unmap();
    Map();
    return;
  }
  zwlr_layer_surface_v1_set_margin(layer_, margins.y(), 0, 0, margins.x());
  // KWin puts the surface at its new place after it has handled the commit, and shows it
  // there in its next frame: events it sends after that frame place the pointer from the
  // new place.
  auto pending = std::make_unique<PendingPlace>(PendingPlace{wl_surface_frame(surface_), place_});
  static constexpr wl_callback_listener kListener{PlaceApplied};
  wl_callback_add_listener(pending->callback, &kListener, this);
  pendingPlaces_.push_back(std::move(pending));
  wl_surface_commit(surface_);
}

void LayerClock::PlaceApplied(void* data, wl_callback* callback, std::uint32_t /*time*/) {
  auto* self = static_cast<LayerClock*>(data);
  auto& pending = self->pendingPlaces_;
  const auto found = std::find_if(pending.begin(), pending.end(), [callback](const auto& one) {
    return one->callback == callback;
  });
  if (found != pending.end()) {
    self->applied_ = (*found)->place;
    pending.erase(found);
  }
  wl_callback_destroy(callback);
}

void LayerClock::Show() {
  shown_ = true;
  if (layer_ == nullptr) {
    Map();
  }
}

void LayerClock::Hide() {
  shown_ = false;
  Unmap();
}

void LayerClock::SetTop(bool top) {
  if (top == top_) {
    return;
  }
  top_ = top;
  // Made anew on its layer: KWin 5.27 moves a surface to a new layer asked by set_layer
  // only at its next restack.
  if (layer_ != nullptr) {
    Unmap();
    Map();
  }
}

QPoint LayerClock::DesktopPlaceOf(QPointF local) const {
  // Held, wlroots keeps giving the pointer from where the surface stood at the press;
  // KWin from where it stands now. Either way, the desktop place is exact.
  const QPoint origin = AnyHeld(held_) && connection_.HeldOrigin() == HeldPointerOrigin::AtPress
                            ? appliedAtPress_
                            : applied_;
  return origin +
         QPoint(static_cast<int>(local.x() * factor_), static_cast<int>(local.y() * factor_));
}

// The face place counts from where the face stands now, as on X11.
PointerPlace LayerClock::PlaceNow() const {
  const QPoint inFace = onScreen_ - place_;
  return PointerPlace{PixelPoint{inFace.x(), inFace.y()}, PixelPoint{onScreen_.x(), onScreen_.y()}};
}

void LayerClock::PointerEnter(void* data, wl_pointer* /*pointer*/, std::uint32_t /*serial*/,
                              wl_surface* surface, wl_fixed_t x, wl_fixed_t y) {
  auto* self = static_cast<LayerClock*>(data);
  self->pointerOver_ = surface;
  if (surface == self->surface_ && surface != nullptr) {
    self->onScreen_ = self->DesktopPlaceOf(QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y)));
    const PointerPlace at = self->PlaceNow();
    self->Hover({at.inWindow.x, at.inWindow.y});
    self->listener_.OnMove(self->held_, at);
  }
}

void LayerClock::PointerLeave(void* data, wl_pointer* /*pointer*/, std::uint32_t /*serial*/,
                              wl_surface* surface) {
  auto* self = static_cast<LayerClock*>(data);
  if (self->pointerOver_ == surface) {
    self->pointerOver_ = nullptr;
  }
  if (surface == self->surface_ && surface != nullptr) {
    self->HideTip();
  }
}

void LayerClock::PointerMotion(void* data, wl_pointer* /*pointer*/, std::uint32_t /*time*/,
                               wl_fixed_t x, wl_fixed_t y) {
  auto* self = static_cast<LayerClock*>(data);
  if (self->pointerOver_ != self->surface_ || self->surface_ == nullptr) {
    return;
  }
  self->onScreen_ = self->DesktopPlaceOf(QPointF(wl_fixed_to_double(x), wl_fixed_to_double(y)));
  const PointerPlace at = self->PlaceNow();
  if (!AnyHeld(self->held_)) {
    self->Hover({at.inWindow.x, at.inWindow.y});
  }
  self->listener_.OnMove(self->held_, at);
}

void LayerClock::PointerButton(void* data, wl_pointer* /*pointer*/, std::uint32_t /*serial*/,
                               std::uint32_t /*time*/, std::uint32_t button, std::uint32_t state) {
  auto* self = static_cast<LayerClock*>(data);
  if (self->note_ && self->pointerOver_ == self->note_->Surface()) {
    if (state == WL_POINTER_BUTTON_STATE_PRESSED) {
      self->note_.reset();  // a click puts the note away
      self->noteText_.clear();
    }
    return;
  }
  if (self->pointerOver_ != self->surface_ || self->surface_ == nullptr) {
    return;
  }
  const auto faceButton = FaceButton(button);
  if (!faceButton) {
    return;
  }
  self->HideTip();
  if (state == WL_POINTER_BUTTON_STATE_PRESSED) {
    if (!AnyHeld(self->held_)) {
      self->appliedAtPress_ = self->applied_;
    }
    const PointerPlace at = self->PlaceNow();
    HeldBit(self->held_, *faceButton) = true;
    self->listener_.OnPress(*faceButton, at);
  } else {
    const PointerPlace at = self->PlaceNow();
    HeldBit(self->held_, *faceButton) = false;
    self->listener_.OnRelease(*faceButton, at);
  }
}

void LayerClock::SetTips(std::vector<FaceTip> tips) {
  tips_ = std::move(tips);
  if (tip_ && (hoveredTip_ < 0 || hoveredTip_ >= static_cast<int>(tips_.size()) ||
               tips_[hoveredTip_].text != tip_->Text())) {
    // The tip pointed at says something else now.
    tip_.reset();
    if (hoveredTip_ >= 0 && hoveredTip_ < static_cast<int>(tips_.size())) {
      ShowTip();
    }
  }
}

void LayerClock::Hover(QPoint inFace) {
  int pointed = listener_.CellAt(inFace);
  if (pointed < 0 || pointed >= static_cast<int>(tips_.size()) || tips_[pointed].text.isEmpty()) {
    pointed = -1;
  }
  if (pointed == hoveredTip_) {
    return;
  }
  HideTip();
  hoveredTip_ = pointed;
  if (pointed >= 0) {
    tipWait_.start();
  }
}

void LayerClock::HideTip() {
  tipWait_.stop();
  tip_.reset();
  hoveredTip_ = -1;
}

void LayerClock::ShowTip() {
  if (layer_ == nullptr || !configured_ || hoveredTip_ < 0 ||
      hoveredTip_ >= static_cast<int>(tips_.size())) {
    return;
  }
  const FaceTip& tip = tips_[hoveredTip_];
  const QRect beside(Logical(tip.rect.left()), Logical(tip.rect.top()), Logical(tip.rect.width()),
                     Logical(tip.rect.height()));
  tip_ = std::make_unique<NotePopup>(connection_, layer_, beside, QPoint(), tip.text, PopupScale(),
                                     false);
}

void LayerClock::AddNote(const QString& text, QPoint below, QPoint above) {
  noteBelow_ = below;
  noteAbove_ = above;
  if (note_ && note_->Done()) {
    noteText_.clear();  // the compositor put it away
  }
  noteText_ = noteText_.isEmpty() ? text : noteText_ + QLatin1Char('\n') + text;
  ShowNote();
}

void LayerClock::ShowNote() {
  note_.reset();
  if (layer_ == nullptr || !configured_ || noteText_.isEmpty()) {
    return;  // shown once the face is
  }
  // Below the face where its output has room for it, else above, as the core placed it
  // both ways: sway 1.7 flips no popup of a layer surface that its output cuts off.
  const std::vector<const Output*> outputs = connection_.Outputs();
  const std::vector<QRect> rects = OutputRects();
  const auto on = std::find(outputs.begin(), outputs.end(), output_);
  const int noteHeight = Physical(NotePopup::SizeFor(noteText_).height());
  const bool upward = on != outputs.end() &&
                      noteBelow_.y() + noteHeight >
                          rects.at(static_cast<std::size_t>(on - outputs.begin())).bottom() + 1;
  const QPoint corner = upward ? noteAbove_ : noteBelow_;
  // Its anchor lies within the surface, as xdg_positioner asks; the rest of the way to
  // the core's point (the gap between face and note) is the popup's offset.
  const QSize size = LogicalFaceSize();
  const QPoint inSurface(Logical(corner.x() - place_.x()), Logical(corner.y() - place_.y()));
  const QRect anchor(std::clamp(inSurface.x(), 0, size.width() - 1),
                     std::clamp(inSurface.y(), 0, size.height() - 1), 1, 1);
  const QPoint anchorPoint = upward ? anchor.topLeft() : anchor.bottomLeft() + QPoint(0, 1);
  note_ = std::make_unique<NotePopup>(connection_, layer_, anchor, inSurface - anchorPoint,
                                      noteText_, PopupScale(), true, upward);
}

}  // namespace tavorin::wayland
