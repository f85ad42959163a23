// Every request that sets a window's bounding shape (not one that takes it away), from any
// client of an X display, as the server's RECORD extension reports it: how often a program
// sets its shape.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

#include <map>
#include <string>

namespace tavorin::qt_linux::testing {

class ShapeRequests {
 public:
  // Recording starts here, for clients connected now and later.
  explicit ShapeRequests(const std::string& display);
  ~ShapeRequests();
  ShapeRequests(const ShapeRequests&) = delete;
  ShapeRequests& operator=(const ShapeRequests&) = delete;

  [[nodiscard]] bool Recording() const { return context_ != 0; }
  // Bounding-shape requests made so far for `window`.
  [[nodiscard]] int For(Window window);

 private:
  static void Intercepted(XPointer self, XRecordInterceptData* data);

  Display* control_ = nullptr;
  Display* data_ = nullptr;
  XRecordContext context_ = 0;
  std::map<Window, int> counts_;
};

}  // namespace tavorin::qt_linux::testing
