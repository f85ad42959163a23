/*
 * Shows a piece of text in an xdg_popup that hangs on a layer surface. The constructor measures
 * the text, tells the compositor where the popup should go and commits the surface without a
 * picture. The configure event that answers is acknowledged, and only then is the text drawn and
 * attached. When the compositor dismisses the popup, just a flag is set; the Wayland objects live
 * on until the destructor.
 */
#include "platform/wayland/note_popup.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include "platform/wayland/wayland_connection.h"

namespace tavorin::wayland {

namespace {

constexpr int kPadding = 4;      // surface pixels around the text
constexpr int kMostWidth = 480;  // a longer line wraps, as a tooltip's does
constexpr int kTextFlags = Qt::AlignLeft | Qt::TextWordWrap;

// The extra 2 pixels are the one-pixel border on both sides. Text measured at 100 by 16 gives a
// popup of 110 by 26, and Draw's text rectangle is then 101 by 17, enough to wrap as measured
// here.
QSize TextSize(const QString& text) {
  const QFontMetrics metrics(QGuiApplication::font());
  const QRect bounds = metrics.boundingRect(QRect(0, 0, kMostWidth, 4000), kTextFlags, text);
  return {bounds.width() + 2 * kPadding + 2, bounds.height() + 2 * kPadding + 2};
}

}  // namespace

QSize NotePopup::SizeFor(const QString& text) { return TextSize(text); }

NotePopup::NotePopup(const Connection& connection, zwlr_layer_surface_v1* parent,
                     const QRect& beside, QPoint offset, const QString& text, int scale,
                     bool takesPresses, bool upward)
    : text_(text), scale_(scale), size_(TextSize(text)) {
  surface_ = wl_compositor_create_surface(connection.Compositor());
  wl_surface_set_buffer_scale(surface_, scale_);
  // A surface with no region set takes input everywhere, so letting presses through needs an
  // explicit empty region. The request copies the region, which may therefore be destroyed at
  // once.
  if (!takesPresses) {
    wl_region* nothing = wl_compositor_create_region(connection.Compositor());
    wl_surface_set_input_region(surface_, nothing);
    wl_region_destroy(nothing);
  }
  xdgSurface_ = xdg_wm_base_get_xdg_surface(connection.WindowBase(), surface_);
  static constexpr xdg_surface_listener kSurfaceListener{Configure};
  xdg_surface_add_listener(xdgSurface_, &kSurfaceListener, this);
  xdg_positioner* positioner = xdg_wm_base_create_positioner(connection.WindowBase());
  xdg_positioner_set_size(positioner, size_.width(), size_.height());
  // An empty rectangle, such as a mere point, still anchors the popup as 1 by 1.
  xdg_positioner_set_anchor_rect(positioner, beside.x(), beside.y(), std::max(1, beside.width()),
                                 std::max(1, beside.height()));
  xdg_positioner_set_offset(positioner, offset.x(), offset.y());
  // Anchor and gravity must change together: downward, the popup hangs from the rectangle's
  // bottom-left corner and grows down and right; upward, it stands on the top-left corner and
  // grows up and right.
  xdg_positioner_set_anchor(
      positioner, upward ? XDG_POSITIONER_ANCHOR_TOP_LEFT : XDG_POSITIONER_ANCHOR_BOTTOM_LEFT);
  xdg_positioner_set_gravity(
      positioner, upward ? XDG_POSITIONER_GRAVITY_TOP_RIGHT : XDG_POSITIONER_GRAVITY_BOTTOM_RIGHT);
  xdg_positioner_set_constraint_adjustment(
      positioner,
      XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_FLIP_Y | XDG_POSITIONER_CONSTRAINT_ADJUSTMENT_SLIDE_X);
  // The xdg parent is null because a layer surface is the parent; get_popup below must name it
  // before the first commit.
  popup_ = xdg_surface_get_popup(xdgSurface_, nullptr, positioner);
  xdg_positioner_destroy(positioner);
  static constexpr xdg_popup_listener kPopupListener{PopupConfigure, PopupDone, PopupRepositioned};
  xdg_popup_add_listener(popup_, &kPopupListener, this);
  zwlr_layer_surface_v1_get_popup(parent, popup_);
  // Buffers are counted in buffer pixels: 110 by 26 at scale 2 needs 220 by 52.
  pictures_ = std::make_unique<ShmPictures>(connection.Shm(), size_.width() * scale_,
                                            size_.height() * scale_);
  wl_surface_commit(surface_);  // the first configure comes back; the picture follows it
}

// The protocol wants the role objects gone before what they were made from: popup, xdg surface,
// then surface. The pictures, being a member, go after this body.
NotePopup::~NotePopup() {
  xdg_popup_destroy(popup_);
  xdg_surface_destroy(xdgSurface_);
  wl_surface_destroy(surface_);
}

void NotePopup::Configure(void* data, xdg_surface* surface, std::uint32_t serial) {
  auto* self = static_cast<NotePopup*>(data);
  xdg_surface_ack_configure(surface, serial);
  self->Draw();
}

void NotePopup::PopupConfigure(void* /*data*/, xdg_popup* /*popup*/, std::int32_t /*x*/,
                               std::int32_t /*y*/, std::int32_t /*width*/,
                               std::int32_t /*height*/) {}

void NotePopup::PopupRepositioned(void* /*data*/, xdg_popup* /*popup*/, std::uint32_t /*token*/) {}

// Nothing is destroyed here, so the object stays valid for the rest of the event's handling.
void NotePopup::PopupDone(void* data, xdg_popup* /*popup*/) {
  static_cast<NotePopup*>(data)->done_ = true;
}

void NotePopup::Draw() {
  ShmPicture* picture = pictures_->Free();
  if (picture == nullptr) {
    return;
  }
  QImage& image = picture->Image();
  const QPalette palette = QGuiApplication::palette();
  {
    // The painter lives in its own block so that drawing has ended before the buffer is handed
    // over.
    QPainter painter(&image);
    painter.scale(scale_, scale_);
    const QRect all(QPoint(0, 0), size_);
    painter.fillRect(all, palette.color(QPalette::ToolTipBase));
    painter.setPen(palette.color(QPalette::ToolTipText));
    // An outline reaches one pixel past its rectangle's width and height, hence the rectangle one
    // smaller.
    painter.drawRect(all.adjusted(0, 0, -1, -1));
    painter.setFont(QGuiApplication::font());
    painter.drawText(all.adjusted(kPadding + 1, kPadding + 1, -kPadding, -kPadding), kTextFlags,
                     text_);
  }
  picture->MarkAttached();
  wl_surface_attach(surface_, picture->Buffer(), 0, 0);
  // Damage is in buffer pixels, as the image's size is, so no division by the scale is due.
  wl_surface_damage_buffer(surface_, 0, 0, image.width(), image.height());
  wl_surface_commit(surface_);
}

}  // namespace tavorin::wayland
