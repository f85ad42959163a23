/*
 * Copies parts of Qt images straight into X windows without converting pixels on the way, which
 * works only where the server's pixel layout equals Qt's. The two availability checks test that
 * layout, for the default visual and for a 32-bit one with alpha; Put() does not repeat them, so
 * they belong before it. Put() keeps a graphics context for the last window used, and its requests
 * wait in Xlib's buffer until Flush() or other traffic sends them.
 */
#include "platform/linux/x11_picture_painter.h"

#include <QGuiApplication>

#include <memory>
// Xlib last: its macros (None, Bool, Status...) clash with Qt's names.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tavorin::qt_linux {

namespace {

Display* XDisplay() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->display() : nullptr;
}

struct XFreeDeleter {
  void operator()(void* data) const { XFree(data); }
};

// Whether pixels of `depth` travel as 32 bits each, least significant byte first:
// Qt's own layout of a 32-bit pixel on this machine.
bool ThirtyTwoBitPixels(Display* display, int depth) {
  int count = 0;
  // Xlib allocates the list, so it is released with XFree, not delete.
  const std::unique_ptr<XPixmapFormatValues, XFreeDeleter> formats(
      XListPixmapFormats(display, &count));
  bool found = false;
  for (int i = 0; i < count; ++i) {
    found = found || (formats.get()[i].depth == depth && formats.get()[i].bits_per_pixel == 32);
  }
  return found && ImageByteOrder(display) == LSBFirst;
}

bool RedGreenBlue(const Visual& visual) {
  return visual.red_mask == 0xff0000 && visual.green_mask == 0xff00 && visual.blue_mask == 0xff;
}

}  // namespace

// Depth 24 names the colour bits; the pixels must still travel as 32 bits, which is checked
// separately.
bool X11PicturePainter::Available() {
  Display* display = XDisplay();
  if (display == nullptr) {
    return false;
  }
  const int screen = DefaultScreen(display);
  return DefaultDepth(display, screen) == 24 && RedGreenBlue(*DefaultVisual(display, screen)) &&
         ThirtyTwoBitPixels(display, 24);
}

bool X11PicturePainter::AlphaAvailable() {
  Display* display = XDisplay();
  if (display == nullptr) {
    return false;
  }
  // Only the three fields named by the masks in the query are compared. One matching visual with
  // Qt's colour order is enough.
  XVisualInfo wanted{};
  wanted.screen = DefaultScreen(display);
  wanted.depth = 32;
  wanted.c_class = TrueColor;
  int count = 0;
  const std::unique_ptr<XVisualInfo, XFreeDeleter> visuals(XGetVisualInfo(
      display, VisualScreenMask | VisualDepthMask | VisualClassMask, &wanted, &count));
  bool found = false;
  for (int i = 0; i < count; ++i) {
    found = found || RedGreenBlue(*visuals.get()[i].visual);
  }
  return found && ThirtyTwoBitPixels(display, 32);
}

X11PicturePainter::~X11PicturePainter() {
  if (gc_ != nullptr) {
    if (Display* display = XDisplay(); display != nullptr) {
      XFreeGC(display, static_cast<GC>(gc_));
    }
  }
}

// `part` is in the picture's pixels and `at` in the window's.
void X11PicturePainter::Put(std::uintptr_t window, const QImage& picture, QRect part, QPoint at) {
  Display* display = XDisplay();
  if (display == nullptr) {
    return;
  }
  if (picture.format() != QImage::Format_RGB32 &&
      picture.format() != QImage::Format_ARGB32_Premultiplied) {
    // The converted copy has one of the two accepted formats, so this recursion goes one level
    // deep. The copy lives until the inner call returns.
    Put(window,
        picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                          : QImage::Format_RGB32),
        part, at);
    return;
  }
  // A context fits only drawables of the depth and root it was made for, so a change of window
  // replaces it, and the depth is read again along with it. Repeated puts to one window skip that
  // round trip to the server.
  if (gc_ == nullptr || window != window_) {
    if (gc_ != nullptr) {
      XFreeGC(display, static_cast<GC>(gc_));
    }
    window_ = window;
    gc_ = XCreateGC(display, static_cast<Window>(window), 0, nullptr);
    // A picture goes at the window's own depth, or the server refuses it.
    XWindowAttributes attributes{};
    depth_ = XGetWindowAttributes(display, static_cast<Window>(window), &attributes) != 0
                 ? attributes.depth
                 : 24;
  }
  // The picture's own pixels, described to Xlib, which only reads them.
  XImage image{};
  image.width = picture.width();
  image.height = picture.height();
  image.format = ZPixmap;
  // The cast is needed because XImage has no const data pointer. The image borrows the pixels and
  // lives on the stack, so XDestroyImage, which frees both, must not be called on it.
  image.data = const_cast<char*>(reinterpret_cast<const char*>(picture.constBits()));
  image.byte_order = LSBFirst;
  image.bitmap_unit = 32;
  image.bitmap_bit_order = LSBFirst;
  image.bitmap_pad = 32;
  image.depth = depth_;
  // The stride comes from the QImage, since its lines may be longer than width times four bytes.
  image.bytes_per_line = static_cast<int>(picture.bytesPerLine());
  image.bits_per_pixel = 32;
  image.red_mask = 0xff0000;
  image.green_mask = 0xff00;
  image.blue_mask = 0xff;
  // XInitImage fills in the function pointers from the fields set above, so it has to follow them;
  // it returns 0 when they do not fit together.
  if (XInitImage(&image) == 0) {
    return;
  }
  // Xlib has copied or sent the pixels by the time this returns, so the picture may be changed or
  // freed afterwards.
  XPutImage(display, static_cast<Window>(window), static_cast<GC>(gc_), &image, part.x(), part.y(),
            at.x(), at.y(), static_cast<unsigned>(part.width()),
            static_cast<unsigned>(part.height()));
}

void X11PicturePainter::Flush() {
  if (Display* display = XDisplay(); display != nullptr) {
    XFlush(display);
  }
}

}  // namespace tavorin::qt_linux
