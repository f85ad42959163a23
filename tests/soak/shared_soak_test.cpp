// Thousands of random presses, moves and releases on the face, as in soak_test.cpp, against
// the Linux clock and the simulated desktop: the clock must come out of it alive, showing
// the time, where the drags left it, holding the settings and tooltips the gestures asked
// for. The Windows program's soak (with its objects counted and its time jumped) is
// SoakTest's windows row.
//   TAVORIN_SOAK_GESTURES  how many gestures (default 2500)
//   TAVORIN_SOAK_SEED      the random seed (printed at every run)
//   TAVORIN_SOAK_PACE_US   pause after each X event, microseconds (default 3000)
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "core/face_layout.h"
#include "harness/clock_test.h"
#include "soak/clock_model.h"
#include "soak/gestures.h"

namespace tavorin::soak {
namespace {

using support::ClockWindow;
using support::DateOrder;
using support::kEffectTimeout;

constexpr std::uint32_t kDefaultSeed = 20240611;
constexpr long kCheckpointEvery = 400;

long EnvironmentNumber(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::stol(value) : fallback;
}

std::string Text(ScreenPoint point) {
  std::ostringstream text;
  text << "(" << point.x << "," << point.y << ")";
  return text.str();
}

class SharedSoakTest : public e2e::ProgramTest<> {
 protected:
  void SetUp() override {
    if (std::get<e2e::Build>(GetParam()) == e2e::Build::Windows) {
      GTEST_SKIP() << "windows: SoakTest's windows row soaks the Windows program, and counts "
                      "its GDI and USER objects too";
    }
    ProgramTest<>::SetUp();
  }

  // Waits until the clock window stands where the model has it.
  ::testing::AssertionResult WindowArrives() {
    const ScreenPoint expected = model_->clock().window;
    ClockWindow shown;
    if (program().Wait(
            [&] {
              shown = program().FindClockWindow();
              return shown.clientLeft == expected.x && shown.clientTop == expected.y;
            },
            kEffectTimeout, std::chrono::milliseconds(5))) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the clock window stands at " << Text({shown.clientLeft, shown.clientTop})
           << ", the drags should have taken it to " << Text(expected) << "; latest actions:\n"
           << gestures_->Recent();
  }

  // Everything the soak can see of the clock against what the model expects.
  void ExpectClockAgrees(const std::string& when) {
    SCOPED_TRACE(when);
    gestures_->Park();
    const ExpectedClock& expected = model_->clock();
    EXPECT_TRUE(e2e::StoreBecomes(program(), expected.Store()));
    EXPECT_EQ(program().LogonCommand(),
              expected.startup ? std::optional<std::string>(program().OwnCommand()) : std::nullopt);
    const ClockWindow window = program().FindClockWindow();
    EXPECT_TRUE(window.found && window.visible);
    EXPECT_EQ(Text({window.clientLeft, window.clientTop}), Text(expected.window));
    EXPECT_EQ(window.keepAbove, expected.topMost);
    EXPECT_EQ(program().FindHelpWindow().visible, expected.helpShown);
    EXPECT_TRUE(e2e::FaceShowsTheTime(
        program(), window, expected.amerEuro ? DateOrder::MonthFirst : DateOrder::DayFirst));
    if (const std::string why = program().WhyNot(support::Ability::ReadTooltips); why.empty()) {
      EXPECT_EQ(program().TooltipOf(kRunAtLogonCell) == kTipRunManually, expected.startup);
      EXPECT_EQ(program().TooltipOf(kTopMostCell),
                std::string(expected.topMost ? kTipNotTopMost : kTipTopMost));
      for (const int cell : {6, 7, 8, 9}) {
        EXPECT_EQ(program().TooltipOf(cell),
                  std::string((cell < 8) == expected.amerEuro ? kTipMonth : kTipDay))
            << "cell " << cell;
      }
    }
    if (HasFailure()) {
      std::cout << "latest actions:\n" << gestures_->Recent();
    }
  }

  std::unique_ptr<ClockModel> model_;
  std::unique_ptr<Gestures> gestures_;
};

TEST_P(SharedSoakTest, RandomUseLeavesTheClockWhereTheModelSays) {
  const auto seed =
      static_cast<std::uint32_t>(EnvironmentNumber("TAVORIN_SOAK_SEED", kDefaultSeed));
  const long gestureCount = EnvironmentNumber("TAVORIN_SOAK_GESTURES", 2500);
  std::cout << "[soak] " << program().Name() << ", seed " << seed << ", " << gestureCount
            << " gestures" << std::endl;

  // Saved on a monitor that is gone: the clock opens in the work area (the whole screen),
  // and the store keeps the saved place until the first press on the face.
  ExpectedClock start;
  start.keptPlace = ScreenPoint{-2000, 1100};
  start.window = {0, support::XvfbDisplay::kHeight - kFaceHeight};
  program().StoreSettings({{"Left", std::to_string(start.keptPlace->x * 15)},
                           {"Top", std::to_string(start.keptPlace->y * 15)},
                           {"ShowAbout", "0"}});
  program().StartClock({});
  ASSERT_TRUE(program().WaitForClockFace().has_value()) << program().ClockState();
  if (std::get<e2e::Build>(GetParam()) == e2e::Build::Linux) {
    program().x().set_pace(
        std::chrono::microseconds(EnvironmentNumber("TAVORIN_SOAK_PACE_US", 3000)));
  }
  model_ = std::make_unique<ClockModel>(start);
  gestures_ = std::make_unique<Gestures>(program().hand(), *model_, seed);
  ExpectClockAgrees("at the start, brought into view");
  ASSERT_FALSE(HasFailure());

  for (long gesture = 1; gesture <= gestureCount; ++gesture) {
    const ScreenPoint windowBefore = model_->clock().window;
    gestures_->RandomGesture();
    const ScreenPoint windowAfter = model_->clock().window;
    if (windowAfter.x != windowBefore.x || windowAfter.y != windowBefore.y) {
      ASSERT_TRUE(WindowArrives()) << "gesture " << gesture;
    }
    if (gesture % kCheckpointEvery == 0) {
      ExpectClockAgrees("after gesture " + std::to_string(gesture));
      ASSERT_FALSE(HasFailure()) << "gesture " << gesture;
    }
  }
  EXPECT_FALSE(program().ClockEnds(std::chrono::milliseconds(0))) << "the clock has ended";
  ExpectClockAgrees("at the end");
  const ClockModel::Counts& counts = model_->counts();
  std::cout << "[soak] " << counts.presses << " presses, " << counts.releases << " releases, "
            << counts.moves << " moves (" << counts.dragMoves << " dragging); " << counts.runAtLogon
            << " run-at-logon and " << counts.topMost << " top-most toggles, " << counts.swaps
            << " swaps, " << counts.help << " help presses" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, SharedSoakTest, e2e::EveryProgram(),
                         e2e::RowName<SharedSoakTest::ParamType>);

}  // namespace
}  // namespace tavorin::soak
