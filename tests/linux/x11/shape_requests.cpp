#include "shape_requests.h"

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

ShapeRequests::ShapeRequests(const std::string& display)
    : control_(XOpenDisplay(display.c_str())), data_(XOpenDisplay(display.c_str())) {
  int major = 0, event = 0, error = 0;
  if (control_ == nullptr || data_ == nullptr ||
      !XQueryExtension(control_, SHAPENAME, &major, &event, &error)) {
    return;
  }
  XRecordRange* range = XRecordAllocRange();
  if (range == nullptr) return;
  range->ext_requests.ext_major = {static_cast<unsigned char>(major),
                                   static_cast<unsigned char>(major)};
  // ShapeRectangles, ShapeMask, ShapeCombine and ShapeOffset: every request that sets one.
  range->ext_requests.ext_minor = {X_ShapeRectangles, X_ShapeOffset};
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

ShapeRequests::~ShapeRequests() {
  if (context_ != 0) {
    XRecordDisableContext(control_, context_);
    XSync(control_, False);
    XRecordFreeContext(control_, context_);
  }
  if (data_ != nullptr) XCloseDisplay(data_);
  if (control_ != nullptr) XCloseDisplay(control_);
}

int ShapeRequests::For(Window window) {
  // The server sends what it recorded as it goes; a round trip on the control connection
  // makes sure what was asked before now has been handled.
  XSync(control_, False);
  XRecordProcessReplies(data_);
  const auto found = counts_.find(window);
  return found == counts_.end() ? 0 : found->second;
}

void ShapeRequests::Intercepted(XPointer self, XRecordInterceptData* data) {
  auto* requests = reinterpret_cast<ShapeRequests*>(self);
  if (data->category == XRecordFromClient && data->data_len >= 3) {  // 4-byte units
    const unsigned char* request = data->data;
    const int minor = request[1];
    // ShapeOffset names the kind at byte 4; the others at byte 5 (byte 4 is the operation).
    const int kind = minor == X_ShapeOffset ? request[4] : request[5];
    // A mask of None takes a shape away: Qt sends one for every window it makes.
    const bool cleared = minor == X_ShapeMask && data->data_len >= 5 && Field32(request, 16) == 0;
    if (kind == ShapeBounding && !cleared) {
      ++requests->counts_[Field32(request, 8)];  // every one names its window there
    }
  }
  XRecordFreeData(data);
}

}  // namespace tavorin::qt_linux::testing
