// The fixture of every end-to-end test: a fresh clock of its own under Wine, and
// its evidence kept when the test fails.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "harness/configured_paths.h"
#include "harness/logon_words.h"
#include "harness/pointer_gestures.h"
#include "harness/program_checks.h"
#include "support/wait.h"
#include "support/wine_clock.h"

namespace tavorin::e2e {

// The shared test tools' vocabulary, as every end-to-end and soak test speaks it.
using support::CellCentre;
using support::DateOrder;
using support::FaceTextsBetween;
using support::GuiCounts;
using support::IconPixels;
using support::Image;
using support::kAboutClass;
using support::kClockClass;
using support::kEffectTimeout;
using support::kLwaColorKey;
using support::kRunKey;
using support::kRunValue;
using support::kSettingsKey;
using support::kStartTimeout;
using support::kTickTimeout;
using support::kUserRunKey;
using support::kWhite;
using support::kWsCaption;
using support::kWsExLayered;
using support::kWsExToolWindow;
using support::kWsExTopMost;
using support::kWsPopup;
using support::kWsVisible;
using support::QuotedWindowsPathOf;
using support::ReadBmp;
using support::ReadIcoPixels;
using support::RegistryValues;
using support::Rgb;
using support::ScreenPoint;
using support::ToolTexts;
using support::WaitUntil;
using support::WindowInfo;
using support::XDisplay;
using support::XvfbDisplay;

class ClockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    session_ = std::make_unique<support::WineClock>(
        std::string(test->test_suite_name()) + "." + test->name(), ConfiguredPaths());
  }

  void TearDown() override {
    if (session_) {
      session_->Finish(HasFailure());
      if (HasFailure()) {
        std::cout << "evidence kept in " << session_->evidence() << "\n";
      }
    }
    session_.reset();
  }

  support::WineClock& session() { return *session_; }

  // Starts the clock and waits until it runs; a fatal failure when it does not.
  // Call as ASSERT_NO_FATAL_FAILURE(StartClock());
  void StartClock(const std::map<std::string, std::string>& environment = {}) {
    session_->StartClock(environment);
    const std::optional<WindowInfo> window = session_->WaitForRunningClock();
    ASSERT_TRUE(window.has_value()) << "no running clock window with a readable face; the clock is "
                                    << session_->ClockState() << "; last probe answer:\n"
                                    << session_->probe().lastOutput();
    clockWindow_ = *window;
  }

  // Waits until the settings store holds exactly `expected`.
  void ExpectStoreBecomes(const RegistryValues& expected) {
    EXPECT_TRUE(StoreBecomes(*session_, expected));
  }

  template <typename Candidates>
  ::testing::AssertionResult FaceShows(Candidates candidates) {
    return e2e::FaceShows(*session_, clockWindow_, candidates);
  }
  ::testing::AssertionResult FaceShowsTheTime(DateOrder order) {
    return e2e::FaceShowsTheTime(*session_, clockWindow_, order);
  }

  void ClickCell(int index, unsigned button = XDisplay::kLeftButton) {
    e2e::ClickCell(*session_, face(), index, button);
  }
  void ParkPointer() { e2e::ParkPointer(*session_); }

  // The clock window as it was when StartClock() saw it running.
  const WindowInfo& clockWindow() const { return clockWindow_; }
  ScreenPoint face() const { return {clockWindow_.clientLeft, clockWindow_.clientTop}; }

 private:
  std::unique_ptr<support::WineClock> session_;
  WindowInfo clockWindow_;
};

}  // namespace tavorin::e2e
