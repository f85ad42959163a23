// The fixture of the rows only the Windows program shows: a fresh clock of its own under
// Wine, and its evidence kept when the test fails.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "harness/configured_paths.h"
#include "harness/logon_words.h"
#include "harness/pointer_gestures.h"
#include "harness/program_checks.h"
#include "harness/program_under_test.h"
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

// The fixture of the rows that only the Windows program shows (its window styles, the
// registry's Run keys and value forms, its objects counted through the probe, Wine's
// logoff): rows of the one fixture family, ProgramTest, for every program, which the
// others skip by name with the reason. `Rest` are the row's own parameters, if any.
template <typename... Rest>
class WindowsRowTest : public ProgramTest<Rest...> {
 protected:
  void SetUp() override {
    const Build build = std::get<Build>(this->GetParam());
    if (build != Build::Windows) {
      GTEST_SKIP() << BuildName(build) << ": " << OnlyWindowsShows();
    }
    ProgramTest<Rest...>::SetUp();
  }

  void TearDown() override {
    if (this->HasFailure() && std::get<Build>(this->GetParam()) == Build::Windows) {
      std::cout << "evidence kept in " << session().evidence() << "\n";
    }
    ProgramTest<Rest...>::TearDown();
  }

  // What of the Windows program the row reads, which the others do not have.
  [[nodiscard]] virtual std::string OnlyWindowsShows() const {
    return "the row reads the Win32 window through the probe and the registry";
  }

  support::WineClock& session() { return dynamic_cast<support::WineClock&>(this->program()); }
  // The row's own case, past the program.
  const auto& Case() const { return std::get<1>(this->GetParam()); }

  // Starts the clock and waits until it runs; a fatal failure when it does not.
  // Call as ASSERT_NO_FATAL_FAILURE(StartClock());
  void StartClock(const std::map<std::string, std::string>& environment = {}) {
    session().StartClock(environment);
    const std::optional<WindowInfo> window = session().WaitForRunningClock();
    ASSERT_TRUE(window.has_value()) << "no running clock window with a readable face; the clock is "
                                    << session().ClockState() << "; last probe answer:\n"
                                    << session().probe().lastOutput();
    clockWindow_ = *window;
  }

  // Waits until the settings store holds exactly `expected`.
  void ExpectStoreBecomes(const RegistryValues& expected) {
    EXPECT_TRUE(StoreBecomes(session(), expected));
  }

  template <typename Candidates>
  ::testing::AssertionResult FaceShows(Candidates candidates) {
    return e2e::FaceShows(session(), clockWindow_, candidates);
  }
  ::testing::AssertionResult FaceShowsTheTime(DateOrder order) {
    return e2e::FaceShowsTheTime(session(), clockWindow_, order);
  }

  void ClickCell(int index, unsigned button = XDisplay::kLeftButton) {
    e2e::ClickCell(session(), face(), index, button);
  }
  void ParkPointer() { e2e::ParkPointer(session()); }

  // The clock window as it was when StartClock() saw it running.
  const WindowInfo& clockWindow() const { return clockWindow_; }
  ScreenPoint face() const { return {clockWindow_.clientLeft, clockWindow_.clientTop}; }

 private:
  WindowInfo clockWindow_;
};

using ClockTest = WindowsRowTest<>;

// The name of a row: the program, then its own case's name, if any.
template <typename Param>
std::string RowName(const ::testing::TestParamInfo<Param>& info) {
  std::string name = BuildName(std::get<Build>(info.param));
  if constexpr (std::tuple_size_v < Param >> 1) {
    std::string own = ::testing::PrintToString(std::get<1>(info.param));
    for (char& c : own) {
      if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
        c = '_';
      }
    }
    name += '_';
    name += own;
  }
  return name;
}

// Every program, as the rows of a WindowsRowTest without cases of its own.
inline auto EveryProgram() { return ::testing::Combine(::testing::ValuesIn(kEveryProgram)); }
// Every program, each with every case of `cases`.
template <typename Cases>
auto EveryProgramWith(Cases cases) {
  return ::testing::Combine(::testing::ValuesIn(kEveryProgram), cases);
}

}  // namespace tavorin::e2e
