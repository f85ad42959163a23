// Thousands of random presses, moves and releases on the face, with time jumps
// in between: the clock must come out of it alive, showing the time, holding
// the settings the gestures asked for, and with no more GDI or USER objects.
//   TAVORIN_SOAK_GESTURES  how many gestures (default 2500)
//   TAVORIN_SOAK_SEED      the random seed (printed at every run)
//   TAVORIN_SOAK_PACE_US   pause after each X event, microseconds (default 3000)
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "soak/soak_fixture.h"

namespace tavorin::soak {
namespace {

constexpr std::uint32_t kDefaultSeed = 20240611;
constexpr long kCheckpointEvery = 400;
// Where the time jumps at the checkpoints, in turn: the turn of a century, a
// leap day, the end of 32-bit time, back before the 2000s, a century's end.
constexpr const char* kJumps[] = {"1999-12-31 23:59:50", "2000-02-29 23:59:55",
                                  "2038-01-19 03:14:00", "1980-01-01 00:00:05",
                                  "2099-12-31 23:59:45", "2024-11-30 12:34:56"};

long EnvironmentNumber(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::stol(value) : fallback;
}

TEST_P(SoakTest, RandomUseLeavesTheClockRightAndLeaksNothing) {
  const auto seed =
      static_cast<std::uint32_t>(EnvironmentNumber("TAVORIN_SOAK_SEED", kDefaultSeed));
  const long gestureCount = EnvironmentNumber("TAVORIN_SOAK_GESTURES", 2500);
  const std::chrono::microseconds pace(EnvironmentNumber("TAVORIN_SOAK_PACE_US", 3000));
  std::cout << "[soak] seed " << seed << ", " << gestureCount << " gestures (replay: "
            << "TAVORIN_SOAK_SEED=" << seed << " TAVORIN_SOAK_GESTURES=" << gestureCount << ")"
            << std::endl;
  RecordProperty("seed", std::to_string(seed));
  ASSERT_TRUE(std::filesystem::exists(session().paths().probe)) << session().paths().probe;

  // Saved on a monitor that is gone: the clock opens in the work area (the whole
  // 1024 x 768 screen), and the store keeps the saved place until the warm-up's
  // first press; from then on every save follows the clock.
  ExpectedClock start;
  start.keptPlace = ScreenPoint{-2000, 1100};
  start.window = {0, 768 - kFaceHeight};
  ASSERT_NO_FATAL_FAILURE(StartSoak(start, seed, pace));
  ExpectClockAgrees("at the start, brought into view", kJumps[std::size(kJumps) - 1]);
  ASSERT_FALSE(HasFailure());
  ASSERT_NO_FATAL_FAILURE(WarmUp());
  ExpectClockAgrees("after the warm-up", kJumps[0]);
  ASSERT_FALSE(HasFailure());
  const std::optional<e2e::GuiCounts> before = Count();
  ASSERT_TRUE(before.has_value()) << "the probe could not count the objects";
  ASSERT_GT(before->gdi, 0);
  ASSERT_GT(before->user, 0);
  std::cout << "[soak] objects before: " << ToString(*before) << std::endl;

  const auto started = std::chrono::steady_clock::now();
  for (long gesture = 1; gesture <= gestureCount; ++gesture) {
    const ScreenPoint windowBefore = model().clock().window;
    gestures().RandomGesture();
    const ScreenPoint windowAfter = model().clock().window;
    if (windowAfter.x != windowBefore.x || windowAfter.y != windowBefore.y) {
      ASSERT_TRUE(WindowArrives()) << "gesture " << gesture;
    }
    if (gesture % kCheckpointEvery == 0 && gesture < gestureCount) {
      const auto checkpoint = static_cast<size_t>(gesture / kCheckpointEvery);
      ExpectClockAgrees("after gesture " + std::to_string(gesture),
                        kJumps[checkpoint % std::size(kJumps)]);
      ASSERT_FALSE(HasFailure()) << "gesture " << gesture;
    }
  }
  const auto soaked = std::chrono::steady_clock::now() - started;

  EXPECT_FALSE(session().ClockEnds(std::chrono::milliseconds(0))) << "the clock has ended";
  ExpectClockAgrees("at the end", "");
  ExpectTooltipsAgree();
  EXPECT_EQ(session().probe().Window(e2e::kAboutClass).visible, model().clock().helpShown);
  if (model().clock().helpShown) {
    ASSERT_NO_FATAL_FAILURE(CloseHelpWindow());
  }
  ShowAndHideTooltip(kTopMostCell);

  // A leak never gives its objects back; a paint in progress does, so wait a little.
  std::optional<e2e::GuiCounts> after;
  EXPECT_TRUE(e2e::WaitUntil(
      [&] {
        after = Count();
        return after == before;
      },
      e2e::kEffectTimeout, std::chrono::milliseconds(500)))
      << "objects before the soak: " << ToString(*before)
      << "; after: " << (after ? ToString(*after) : "the probe could not count them");

  const ClockModel::Counts& counts = model().counts();
  std::cout << "[soak] " << gestureCount << " gestures in "
            << std::chrono::duration_cast<std::chrono::seconds>(soaked).count()
            << " s: " << counts.presses << " presses, " << counts.releases << " releases, "
            << counts.moves << " moves (" << counts.dragMoves << " dragging); " << counts.runAtLogon
            << " run-at-logon and " << counts.topMost << " top-most toggles, " << counts.swaps
            << " swaps, " << counts.help << " help presses; " << timeChanges()
            << " time changes; objects after: " << (after ? ToString(*after) : "?") << std::endl;
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, SoakTest, e2e::EveryProgram(),
                         e2e::RowName<SoakTest::ParamType>);

}  // namespace
}  // namespace tavorin::soak
