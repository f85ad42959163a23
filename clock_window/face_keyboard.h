// The face worked from the keyboard: which hot spot holds the focus, and what a key does
// there. The clock takes the focus only when the user asks for it (a second start: a
// desktop shortcut, the application menu, the Run dialog), never from the pointer;
// Tab, Shift+Tab and the arrows walk the seven hot spots, Space and Enter press, Escape
// gives the focus back. Once for every platform: each only translates its keys.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/platform.h"

namespace tavorin {

// What a key asks of the clock.
struct KeyOutcome {
  enum class Kind {
    Nothing,     // nothing: a key the face does not use, or the focus is not here
    FocusMoved,  // the focus went to hot spot `cell`
    Press,       // press hot spot `cell`, as a click would
    GiveBack,    // hand the focus back to the window that had it
  };
  Kind kind = Kind::Nothing;
  int cell = -1;
};

class FaceKeyboard {
 public:
  // The route gave the face the focus: it lands on the hot spot that had it last (the
  // first, left end cap, at the first time), whose cell this returns.
  int Take();
  KeyOutcome Key(FaceKey key);
  // The focus went elsewhere (the window hid, the user clicked another window).
  void Lost() { focused_.reset(); }
  // The focused hot spot's cell, while the face has the focus.
  [[nodiscard]] std::optional<int> FocusedCell() const;

 private:
  KeyOutcome MoveTo(std::size_t spot);

  std::optional<std::size_t> focused_;  // an index into kHotSpots
  std::size_t last_ = 0;
};

}  // namespace tavorin
