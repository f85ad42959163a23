// A few lines of text in a popup of the clock's layer surface (xdg_popup through the
// layer shell's get_popup): the face's tooltips and its problem note. The compositor
// places it beside a rectangle of the face, flipped above where the output ends below.
#pragma once

#include <QRect>
#include <QString>

#include <memory>

#include "platform/wayland/shm_picture.h"
#include "platform/wayland/wayland_protocols.h"

namespace tavorin::wayland {

class Connection;

class NotePopup {
 public:
  // Shown below `beside` (surface coordinates of `parent`), or above it when `upward`,
  // and `offset` from there, drawn at `scale`. A popup
  // that takes presses (the note: a click puts it away) gets an input region; a tooltip
  // lets them through.
  NotePopup(const Connection& connection, zwlr_layer_surface_v1* parent, const QRect& beside,
            QPoint offset, const QString& text, int scale, bool takesPresses, bool upward = false);
  ~NotePopup();
  NotePopup(const NotePopup&) = delete;
  NotePopup& operator=(const NotePopup&) = delete;

  // The size a popup of `text` has, surface pixels.
  [[nodiscard]] static QSize SizeFor(const QString& text);
  [[nodiscard]] wl_surface* Surface() const { return surface_; }
  [[nodiscard]] const QString& Text() const { return text_; }
  // The compositor took it down (its parent went, or it dismissed it).
  [[nodiscard]] bool Done() const { return done_; }

 private:
  static void Configure(void* data, xdg_surface* surface, std::uint32_t serial);
  static void PopupConfigure(void* data, xdg_popup* popup, std::int32_t x, std::int32_t y,
                             std::int32_t width, std::int32_t height);
  static void PopupDone(void* data, xdg_popup* popup);
  static void PopupRepositioned(void* data, xdg_popup* popup, std::uint32_t token);
  void Draw();

  QString text_;
  int scale_;
  QSize size_;  // surface coordinates
  wl_surface* surface_ = nullptr;
  xdg_surface* xdgSurface_ = nullptr;
  xdg_popup* popup_ = nullptr;
  std::unique_ptr<ShmPictures> pictures_;
  bool done_ = false;
};

}  // namespace tavorin::wayland
