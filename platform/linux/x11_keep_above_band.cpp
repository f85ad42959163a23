/*
 * Holds the wanted band and compares it with the window manager's state as X events pass through
 * an application-wide filter. Requests go out only while the window counts as mapped, which
 * Mapping() starts and an unmap event ends.
 */
#include "platform/linux/x11_keep_above_band.h"

#include <QCoreApplication>

#include "platform/linux/x11_window_state.h"
// XCB last: its names are plain C.
#include <xcb/xcb.h>

namespace tavorin::qt_linux {

KeepAboveBand::KeepAboveBand(std::uintptr_t window) : window_(window) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

KeepAboveBand::~KeepAboveBand() {
  // The application may already be gone at this point, and the filter list with it.
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeNativeEventFilter(this);
  }
}

void KeepAboveBand::Ask(bool above) {
  above_ = above;
  mayAskAgain_ = true;
  if (mapped_) {
    RequestKeepAbove(window_, above_);
  }
}

void KeepAboveBand::Mapping() {
  mapped_ = true;
  mayAskAgain_ = true;
  RequestKeepAbove(window_, above_);
}

bool KeepAboveBand::nativeEventFilter(const QByteArray& eventType, void* message,
                                      qintptr* /*result*/) {
  if (eventType != "xcb_generic_event_t") {
    return false;
  }
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  // The top bit marks an event sent by another client: 0x9c becomes 0x1c (28), a property change,
  // and is handled alike.
  switch (event->response_type & ~0x80) {
    case XCB_UNMAP_NOTIFY: {
      const auto* unmap = static_cast<const xcb_unmap_notify_event_t*>(message);
      // Only the window's own report counts, not one delivered through its parent.
      if (unmap->window == window_ && unmap->event == window_) {
        mapped_ = false;
      }
      break;
    }
    case XCB_PROPERTY_NOTIFY: {
      const auto* property = static_cast<const xcb_property_notify_event_t*>(message);
      if (property->window == window_ && property->atom == StateAtom()) {
        OnStateChanged();
      }
      break;
    }
    default:
      break;
  }
  return false;  // Qt handles every event as before
}

// Say the band is wanted and the manager drops it: one request goes out and the allowance is
// spent. Further disagreeing changes are ignored until the state agrees, or Ask() or Mapping()
// renews the allowance.
void KeepAboveBand::OnStateChanged() {
  if (!mapped_) {
    return;  // the client's own property, set before mapping
  }
  if (HasKeepAbove(window_) == above_) {
    mayAskAgain_ = true;
  } else if (mayAskAgain_) {
    mayAskAgain_ = false;
    RequestKeepAbove(window_, above_);
  }
}

}  // namespace tavorin::qt_linux
