// Requests of one kind from any client of an X display, by the window they name, as the
// server's RECORD extension reports them: how often a program sets its shape (every request
// that sets a window's bounding shape, not one that takes it away), or moves a window (every
// ConfigureWindow that gives it an x or a y).
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/record.h>

#include <map>
#include <string>

namespace tavorin::qt_linux::testing {

enum class RecordedKind { kBoundingShape, kMove };

class RecordedRequests {
 public:
  // Recording starts here, for clients connected now and later.
  RecordedRequests(const std::string& display, RecordedKind kind);
  ~RecordedRequests();
  RecordedRequests(const RecordedRequests&) = delete;
  RecordedRequests& operator=(const RecordedRequests&) = delete;

  [[nodiscard]] bool Recording() const { return context_ != 0; }
  // Requests of the kind made so far for `window`.
  [[nodiscard]] int For(Window window);

 private:
  static void Intercepted(XPointer self, XRecordInterceptData* data);
  // The window a recorded request of the kind names, or nothing.
  [[nodiscard]] Window Counted(const unsigned char* request, unsigned long units) const;

  RecordedKind kind_;

  Display* control_ = nullptr;
  Display* data_ = nullptr;
  XRecordContext context_ = 0;
  std::map<Window, int> counts_;
};

}  // namespace tavorin::qt_linux::testing
