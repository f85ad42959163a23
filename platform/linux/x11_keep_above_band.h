// Keeps a mapped window in the keep-above band, or out of it, as the program asked,
// whatever the window manager did with it meanwhile. The band is asked for the way
// EWMH says for a mapped window, at once after each map request: icewm keeps a
// state a window was mapped with for good, whatever it is asked later, and a request
// sent right behind the map reaches the window manager before anything another
// program asks once the window shows, so no window is stacked between. The window
// manager's state is watched, and asked once more when it no longer agrees.
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>

namespace tavorin::qt_linux {

class KeepAboveBand final : public QAbstractNativeEventFilter {
 public:
  // Watches `window`'s X events from now on; the band starts out of keep-above.
  explicit KeepAboveBand(std::uintptr_t window);
  ~KeepAboveBand() override;
  KeepAboveBand(const KeepAboveBand&) = delete;
  KeepAboveBand& operator=(const KeepAboveBand&) = delete;

  // In the band or out of it; asked of the window manager at once while mapped,
  // otherwise at the next map.
  void Ask(bool above);
  // The window's map was just requested: asks for the band right behind it.
  void Mapping();

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  void OnStateChanged();

  std::uintptr_t window_;
  bool above_ = false;
  bool mapped_ = false;
  // One request more is allowed each time the window manager's state has agreed with
  // the band since the last: a window manager that will not follow is asked once, not
  // in a loop.
  bool mayAskAgain_ = true;
};

}  // namespace tavorin::qt_linux
