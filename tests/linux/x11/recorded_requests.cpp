#include "recorded_requests.h"

#include <X11/Xproto.h>  // the protocol's types, which shapeproto.h uses
#include <X11/extensions/shape.h>
#include <X11/extensions/shapeproto.h>

#include <cstdint>
#include <cstring>

namespace tavorin::qt_linux::testing {

namespace {

// A request's 32-bit field at byte `offset`, in the client's byte order (the server's own here).
std::uint32_t Field32(const unsigned char* request, int offset) {
  std::uint32_t value = 0;
  std::memcpy(&value, request + offset, sizeof(value));
  return value;
}

}  // namespace

RecordedRequests::RecordedRequests(const std::string& display, RecordedKind kind)
    : kind_(kind), control_(XOpenDisplay(display.c_str())), data_(XOpenDisplay(display.c_str())) {
  if (control_ == nullptr || data_ == nullptr) {
    return;
  }
  int major = 0, event = 0, error = 0;
  if (kind == RecordedKind::kBoundingShape &&
      !XQueryExtension(control_, SHAPENAME, &major, &event, &error)) {
    return;
  }
  XRecordRange* range = XRecordAllocRange();
  if (range == nullptr) return;
  if (kind == RecordedKind::kBoundingShape) {
    range->ext_requests.ext_major = {static_cast<unsigned char>(major),
                                     static_cast<unsigned char>(major)};
    // ShapeRectangles, ShapeMask, ShapeCombine and ShapeOffset: every request that sets one.
    range->ext_requests.ext_minor = {X_ShapeRectangles, X_ShapeOffset};
  } else {
    range->core_requests = {X_ConfigureWindow, X_ConfigureWindow};
  }
  XRecordClientSpec clients = XRecordAllClients;
  context_ = XRecordCreateContext(control_, 0, &clients, 1, &range, 1);
  XFree(range);
  XSync(control_, False);
  if (context_ != 0 &&
      !XRecordEnableContextAsync(data_, context_, &Intercepted, reinterpret_cast<XPointer>(this))) {
    XRecordFreeContext(control_, context_);
    context_ = 0;
  }
}

RecordedRequests::~RecordedRequests() {
  if (context_ != 0) {
    XRecordDisableContext(control_, context_);
    XSync(control_, False);
    XRecordFreeContext(control_, context_);
  }
  if (data_ != nullptr) XCloseDisplay(data_);
  if (control_ != nullptr) XCloseDisplay(control_);
}

int RecordedRequests::For(Window window) {
  // The server sends what it recorded as it goes; a round trip on the control connection
  // makes sure what was asked before now has been handled.
  XSync(control_, False);
  XRecordProcessReplies(data_);
  const auto found = counts_.find(window);
  return found == counts_.end() ? 0 : found->second;
}

Window RecordedRequests::Counted(const unsigned char* request, unsigned long units) const {
  if (kind_ == RecordedKind::kMove) {
    // The window at byte 4, the mask of the values given at byte 8.
    std::uint16_t mask = 0;
    std::memcpy(&mask, request + 8, sizeof(mask));
    return units >= 3 && (mask & (CWX | CWY)) != 0 ? Field32(request, 4) : 0;
  }
  if (units < 3) return 0;  // 4-byte units
  const int minor = request[1];
  // ShapeOffset names the kind at byte 4; the others at byte 5 (byte 4 is the operation).
  const int kind = minor == X_ShapeOffset ? request[4] : request[5];
  // A mask of None takes a shape away: Qt sends one for every window it makes.
  const bool cleared = minor == X_ShapeMask && units >= 5 && Field32(request, 16) == 0;
  return kind == ShapeBounding && !cleared ? Field32(request, 8) : 0;  // its window there
}

void RecordedRequests::Intercepted(XPointer self, XRecordInterceptData* data) {
  auto* requests = reinterpret_cast<RecordedRequests*>(self);
  if (data->category == XRecordFromClient) {
    if (const Window window = requests->Counted(data->data, data->data_len); window != 0) {
      ++requests->counts_[window];
    }
  }
  XRecordFreeData(data);
}

}  // namespace tavorin::qt_linux::testing
