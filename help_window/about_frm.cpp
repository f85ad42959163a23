#include "help_window/about_frm.h"

namespace tavorin {

AboutFrm::AboutFrm(Platform& platform) : platform_(platform) {}

std::int16_t AboutFrm::Check1() const { return platform_.HelpChecked() ? 1 : 0; }

void AboutFrm::SetCheck1(std::int16_t state, Host& main) {
  if (Check1() == state) {
    return;
  }
  platform_.SetHelpChecked(state != 0);
  Check1Click(main);
}

void AboutFrm::Show() { platform_.ShowHelpWindow(); }

void AboutFrm::Check1Click(Host& main) {
  main.SetShowAbout(static_cast<std::int32_t>(Check1()));
  main.SaveSettings();
}

void AboutFrm::Command1Click() { platform_.HideHelpWindow(); }

void AboutFrm::QueryClose() { platform_.HideHelpWindow(); }

}  // namespace tavorin
