#include "help_window/about_frm.h"

#include "clock_window/main_frm.h"

namespace tavorin {

AboutFrm::AboutFrm(Platform& platform, MainFrm& main) : platform_(platform), main_(main) {}

void AboutFrm::SetCheck1(std::int16_t state) {
  if (platform_.HelpCheckState() == state) {
    return;
  }
  platform_.SetHelpCheckState(state);
  Check1Click();
}

void AboutFrm::Show() { platform_.ShowHelpWindow(); }

void AboutFrm::Check1Click() {
  main_.SetShowAbout(static_cast<std::int32_t>(platform_.HelpCheckState()));
  main_.SaveSettings();
}

void AboutFrm::Command1Click() { platform_.HideHelpWindow(); }

void AboutFrm::QueryClose() { platform_.HideHelpWindow(); }

}  // namespace tavorin
