#include "help_window/help_model.h"

namespace tavorin {

HelpWindowView HelpModel::View(bool byKeyboard) const {
  // Close has the focus and is the default, so Enter or Space at once puts the window
  // away; Tab goes from it to the box and back.
  return HelpWindowView{.boxChecked = boxChecked_,
                        .focusOrder = {HelpTabStop::Close, HelpTabStop::Box},
                        .defaultButton = HelpTabStop::Close,
                        .firstFocus = HelpTabStop::Close,
                        .focusRingShown = byKeyboard};
}

HelpAction HelpModel::ActionOfKey(HelpKey key) const {
  if (key == HelpKey::Escape) {
    return HelpAction::CloseBox;
  }
  return View().defaultButton == HelpTabStop::Box ? HelpAction::PressBox : HelpAction::PressClose;
}

}  // namespace tavorin
