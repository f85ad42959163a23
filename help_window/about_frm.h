// The help window: an annotated picture of the face, a show-at-start check box
// and Close. One for the whole program, hidden rather than destroyed.
// AboutFrm, Check1 and Command1 keep the design's form and control names on purpose, so that
// each rule can be found beside the design it was written from.
#pragma once

#include <cstdint>

#include "help_window/help_model.h"
#include "platform/platform.h"

namespace tavorin {

class AboutFrm {
 public:
  // What the help window reaches in the clock window, which keeps the settings:
  // its ShowAbout field and the save of all six settings.
  class Host {
   public:
    virtual void SetShowAbout(std::int32_t value) = 0;
    virtual void SaveSettings() = 0;

   protected:
    ~Host() = default;
  };

  explicit AboutFrm(Platform& platform);

  // Start-up's write of the check box: 0 clear, 1 ticked. A write that changes the
  // box counts as a click, as it does for the user.
  void SetCheck1(std::int16_t state, Host& main);
  // Modeless, no owner; showing a shown window keeps the one window.
  void Show(bool byKeyboard = false);
  // The box's state, 0 clear, 1 ticked; reading it makes no window.
  [[nodiscard]] std::int16_t Check1() const;
  [[nodiscard]] HelpWindowView View() const { return model_.View(); }

  // --- Events from the platform --------------------------------------------
  // The user's click: the box turns over, its state becomes the clock window's ShowAbout,
  // and the clock saves.
  void UserClickedCheck1(Host& main);
  void Command1Click();
  // The title bar's close box hides the window like Close, so it keeps its place and state.
  void QueryClose();
  // A key the platform reports, done as the model says.
  void PressKey(HelpKey key, Host& main);

 private:
  // The box's click handler: what any change of the box runs.
  void Check1Click(Host& main);

  Platform& platform_;
  HelpModel model_;
};

}  // namespace tavorin
