// The help window's rules, kept once for every platform: its box's state, the order the
// focus goes round its controls, its default button and what its keys do. A platform
// shows what View() says and reports clicks and keys; it keeps no state of its own.
#pragma once

#include "platform/platform.h"

namespace tavorin {

// What a click, a key or the close box comes to in the help window.
enum class HelpAction {
  PressBox,    // the box turns over, as a click on it does
  PressClose,  // Close
  CloseBox,    // the title bar's close box
};

class HelpModel {
 public:
  // Ticked until start-up or the user says otherwise.
  [[nodiscard]] bool BoxChecked() const { return boxChecked_; }
  // A program write; whether it counts as a click is the caller's to decide.
  void SetBoxChecked(bool checked) { boxChecked_ = checked; }
  // The user's click on the box.
  void TurnBox() { boxChecked_ = !boxChecked_; }

  // The window as it must show now; `byKeyboard`: opened by a keyboard or assistive user.
  [[nodiscard]] HelpWindowView View(bool byKeyboard = false) const;
  // What `key` does: Esc what the close box does, Enter presses the default button.
  // Space on the focused control is that control's own press on every desktop.
  [[nodiscard]] HelpAction ActionOfKey(HelpKey key) const;

 private:
  bool boxChecked_ = true;
};

}  // namespace tavorin
