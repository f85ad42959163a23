// Keeps a mapped window in the keep-above band, or out of it, as the program asked,
// whatever the window manager did with it meanwhile. Window managers differ in how
// far they follow the state a client set before mapping (icewm ignores a later
// removal of a state it only read at map time) and in what they do to the band when
// another window of the program maps (xfwm4 restacks the clock below normal windows
// while its state still says above). So the band is asked for the way EWMH says for
// a mapped window at every map of the clock, again when another managed window of
// the program maps, and once more when the window manager's state no longer agrees.
#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>

namespace tavorin::linux {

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

}  // namespace tavorin::linux
