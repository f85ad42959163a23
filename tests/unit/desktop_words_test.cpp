// The first colon's tip at start-up, in the words of whichever desktop the clock runs on:
// the platform supplies them, the core picks the one that fits what the desktop will do.
#include <gtest/gtest.h>

#include "app/clock.h"
#include "core/face_layout.h"
#include "platform/simulated/simulated_platform.h"

namespace tavorin {
namespace {

// A desktop of the tests' own, so that a tip can only have come from the platform.
constexpr DesktopWords kOwnWords{
    "Start At Sign-In", "Start At Sign-In (Held Off Here)", {"Start At", "Sign-In Or Not"}};

TEST(DesktopWords, TheFirstColonsTipIsThePlatformsWordForWhatLogonWillDo) {
  struct Case {
    const char* stored;  // Startup
    LogonStart answer;   // what the desktop will do at the next logon
    std::string_view tip;
  };
  for (const Case& c : {Case{"False", LogonStart::Off, kOwnWords.runAtLogon},
                        Case{"True", LogonStart::BlockedByUser, kOwnWords.runAtLogonBlocked},
                        Case{"True", LogonStart::On, "Run Manually"}}) {
    simulated::SimulatedDesktop desktop;
    desktop.words = kOwnWords;
    simulated::SimulatedPlatform platform{desktop};
    if (c.answer != LogonStart::Off) {
      desktop.logonEntry = simulated::LogonEntry{platform.ExecutablePath(), false};
    }
    desktop.logonTurnedOffInDesktopSettings = c.answer == LogonStart::BlockedByUser;
    desktop.settings = {{"Startup", c.stored}, {"ShowAbout", "0"}};
    Clock clock{platform};
    platform.ReportTo(clock);
    platform.Load();
    EXPECT_EQ(platform.program().clock.tooltips[kRunAtLogonCell], c.tip) << c.stored;
  }
}

}  // namespace
}  // namespace tavorin
