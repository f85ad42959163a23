// The soak's fixture: a running clock, the pointer that drives it, the model of
// what it should make of that, and the checks of the clock against the model.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/face_layout.h"
#include "harness/clock_test.h"
#include "soak/clock_model.h"
#include "soak/faked_clock.h"
#include "soak/gestures.h"

namespace tavorin::soak {

class SoakTest : public e2e::ClockTest {
 protected:
  void TearDown() override;
  [[nodiscard]] std::string OnlyWindowsShows() const override {
    return "the soak counts the GDI and USER objects of the process through the probe and "
           "checks every step against a model of the Win32 program (its tooltips through the "
           "probe, its window through X under Wine)";
  }

  // Starts the clock at `start` (saved at its kept place, if any) with a faked
  // clock and the pointer at `pace`.
  void StartSoak(const ExpectedClock& start, std::uint32_t seed, std::chrono::microseconds pace);
  // Every command once: whatever the program or Wine makes once and keeps
  // afterwards is then in the counts the soak starts from.
  void WarmUp();

  // Waits until X has the clock window where the drags should have left it.
  ::testing::AssertionResult WindowArrives();
  // Everything the soak can see of the clock against what the model expects,
  // then a time jump to `jumpTo` (local time; empty: back to the real time),
  // which the face must follow.
  void ExpectClockAgrees(const std::string& when, const std::string& jumpTo);
  // The tooltips of the cells whose tips change, against the model.
  void ExpectTooltipsAgree();
  // Lets a tooltip come up and go again, so that both counts include whatever
  // a shown tooltip keeps for later.
  void ShowAndHideTooltip(int cell);
  void CloseHelpWindow();
  // The GDI and USER objects of the clock's process, through the probe.
  std::optional<e2e::GuiCounts> Count();

  ClockModel& model() { return *model_; }
  Gestures& gestures() { return *gestures_; }
  [[nodiscard]] int timeChanges() const { return timeChanges_; }

 private:
  ::testing::AssertionResult FaceShowsTheClocksTime();

  std::unique_ptr<FakedClock> faked_;
  std::unique_ptr<ClockModel> model_;
  std::unique_ptr<Gestures> gestures_;
  unsigned long xWindow_ = 0;
  int timeChanges_ = 0;
};

}  // namespace tavorin::soak
