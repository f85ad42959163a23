/*
 * Runs the help window's check box and its closing. A box change, by start-up or by the user,
 * first updates the model and then goes through Check1Click, which gives the host the new state
 * before asking it to save; the other order would save the old value.
 */
#include "help_window/about_frm.h"

namespace tavorin {

AboutFrm::AboutFrm(Platform& platform) : platform_(platform) {}

std::int16_t AboutFrm::Check1() const { return model_.BoxChecked() ? 1 : 0; }

void AboutFrm::SetCheck1(std::int16_t state, Host& main) {
  // The model starts ticked, so a start-up write of 1 ends here without a save.
  if (Check1() == state) {
    return;
  }
  // Before the window is first shown: the state goes with its first show.
  model_.SetBoxChecked(state != 0);
  Check1Click(main);
}

void AboutFrm::Show(bool byKeyboard) { platform_.ShowHelpWindow(model_.View(byKeyboard)); }

void AboutFrm::UserClickedCheck1(Host& main) {
  model_.TurnBox();
  Check1Click(main);
}

void AboutFrm::Check1Click(Host& main) {
  main.SetShowAbout(static_cast<std::int32_t>(Check1()));
  main.SaveSettings();
}

void AboutFrm::Command1Click() { platform_.HideHelpWindow(); }

void AboutFrm::QueryClose() { platform_.HideHelpWindow(); }

void AboutFrm::PressKey(HelpKey key, Host& main) {
  switch (model_.ActionOfKey(key)) {
    case HelpAction::PressBox:
      UserClickedCheck1(main);
      break;
    case HelpAction::PressClose:
      Command1Click();
      break;
    case HelpAction::CloseBox:
      QueryClose();
      break;
  }
}

}  // namespace tavorin
