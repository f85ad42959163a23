// The help window: an annotated picture of the face, a show-at-start check box
// and Close. One for the whole program, hidden rather than destroyed.
#pragma once

#include <cstdint>

#include "platform/platform.h"

namespace tavorin {

class MainFrm;

class AboutFrm {
 public:
  AboutFrm(Platform& platform, MainFrm& main);

  // Start-up's write of the check box. A write that changes the box counts as a
  // click, as it does for the user.
  void SetCheck1(std::int16_t state);
  // Modeless, no owner; showing a shown window keeps the one window.
  void Show();

  // --- Events from the platform --------------------------------------------
  void Check1Click();
  void Command1Click();
  // The title bar's close box hides the window like Close, so it keeps its place and state.
  void QueryClose();

 private:
  Platform& platform_;
  MainFrm& main_;
};

}  // namespace tavorin
