// Puts pictures straight into an X window with PutImage, for a window whose
// pixels need no composing: no Qt backing store and no painter in between.
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>

namespace tavorin::qt_linux {

class X11PicturePainter {
 public:
  // Whether the X screen takes Qt's 32-bit RGB pictures as they are (24-bit true
  // colour, red in the high byte, 32 bits per pixel).
  [[nodiscard]] static bool Available();
  // Whether it also offers windows with alpha that take Qt's premultiplied ARGB
  // pictures as they are (a 32-bit true-colour visual, alpha in the high byte).
  [[nodiscard]] static bool AlphaAvailable();

  X11PicturePainter() = default;
  ~X11PicturePainter();
  X11PicturePainter(const X11PicturePainter&) = delete;
  X11PicturePainter& operator=(const X11PicturePainter&) = delete;

  // Puts `part` of `picture` at `at` in `window`. 32-bit RGB and premultiplied ARGB
  // go as they are: in a window with alpha, RGB is opaque; in one without, alpha is
  // dropped.
  void Put(std::uintptr_t window, const QImage& picture, QRect part, QPoint at);
  // Sends what was put to the X server.
  void Flush();

 private:
  std::uintptr_t window_ = 0;
  void* gc_ = nullptr;  // the window's graphics context, made on first use
  int depth_ = 24;      // the window's, read with its graphics context
};

}  // namespace tavorin::qt_linux
