// Where a saved place opens on a desktop of two monitors, and after one of them is
// gone, for both programs: judged by where the X server has the clock window
// against the monitors it lists, and by what the store holds afterwards.
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "core/face_layout.h"
#include "harness/program_checks.h"
#include "harness/program_under_test.h"
#include "support/wait.h"
#include "support/xvfb_display.h"

namespace tavorin::e2e {
namespace {

using support::ClockProgram;
using support::ClockWindow;
using support::kEffectTimeout;
using support::kStartTimeout;
using support::Rect;
using support::ScreenLayout;
using support::ScreenPoint;
using support::StoredSettings;
using support::WaitUntil;
using support::XDisplay;
using support::XMonitor;

// A docked laptop, in X coordinates: a side monitor on the left and the primary
// right of it.
const ScreenLayout kTwoMonitors{
    1824, 768, {{"SIDE", {0, 0, 1024, 768}, false}, {"MAIN", {1024, 0, 800, 600}, true}}};
// The same laptop undocked: the primary alone, and a screen no larger.
const ScreenLayout kPrimaryOnly{800, 600, {{"MAIN", {0, 0, 800, 600}, true}}};

// The Move cell of a face whose corner is at `corner`.
Rect MoveCellAt(ScreenPoint corner) {
  const FaceCell& move = CellByIndex(kMoveCell);
  return {corner.x + move.left, corner.y, move.width, kFaceHeight};
}

bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Whether a user can reach the clock: its Move cell lies wholly on one monitor.
::testing::AssertionResult Reachable(ScreenPoint corner, const std::vector<XMonitor>& monitors) {
  const Rect move = MoveCellAt(corner);
  for (const XMonitor& monitor : monitors) {
    if (Inside(move, monitor.area)) {
      return ::testing::AssertionSuccess() << "the Move cell is on " << monitor.name;
    }
  }
  return ::testing::AssertionFailure() << "the Move cell at " << move.x << "," << move.y
                                       << " lies on no monitor the X server lists";
}

enum class Then {
  Nothing,
  // A click on the Move cell: the user's first action saves where the clock stands.
  ClickTheFace,
  // The clock ends and starts again with both monitors there.
  BothMonitorsBack,
};

struct PlacementCase {
  const char* name;
  const ScreenLayout* layout;  // where the clock starts first
  ScreenPoint saved;           // the face's corner when it was saved, docked, in X coordinates
  // Where the X server has it then; nothing where the two programs differ (their
  // stored places count from different corners, so an undocked screen puts the
  // same value elsewhere): then it must only be in reach.
  std::optional<ScreenPoint> shown;
  Then then = Then::Nothing;
};

void PrintTo(const PlacementCase& c, std::ostream* out) { *out << c.name; }

class SavedPlaceTest : public ::testing::TestWithParam<std::tuple<Build, PlacementCase>> {
 protected:
  // The clock of the case's program on a desktop of `layout`, or a skip.
  std::unique_ptr<ClockProgram> Desktop(const ScreenLayout& layout, const char* phase) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string whyNot;
    auto program = MakeProgram(
        std::get<Build>(GetParam()),
        std::string(test->test_suite_name()) + "." + test->name() + "." + phase, whyNot, layout);
    if (!program) {
      skipped_ = whyNot;
    }
    return program;
  }

  // Stored twips of a face corner at `corner` on the docked desktop.
  StoredSettings StoredAt(const ClockProgram& program, ScreenPoint corner) const {
    const ScreenPoint origin = program.StoreOrigin(kTwoMonitors);
    return {{"Left", std::to_string((corner.x - origin.x) * 15)},
            {"Top", std::to_string((corner.y - origin.y) * 15)},
            {"AmerEuro", "True"},
            {"TopMost", "True"},
            {"Startup", "False"},
            {"ShowAbout", "0"}};
  }

  // Where the X server has the clock window once it shows; nothing when it never does.
  static std::optional<ScreenPoint> ShownAt(ClockProgram& program) {
    std::optional<ScreenPoint> corner;
    WaitUntil(
        [&] {
          corner.reset();
          if (program.FindClockWindow().visible) {
            if (const unsigned long window = program.x().ClientNamed(std::string(kClockTitle))) {
              corner = program.x().PositionOf(window);
            }
          }
          return corner.has_value();
        },
        kStartTimeout, std::chrono::milliseconds(200));
    return corner;
  }

  std::string skipped_;
};

TEST_P(SavedPlaceTest, OpensInReachAndKeepsTheStoredPlaceUntilTheUserActs) {
  const PlacementCase& c = std::get<PlacementCase>(GetParam());
  StoredSettings carried;
  {
    const std::unique_ptr<ClockProgram> first = Desktop(*c.layout, "first");
    if (!first) {
      GTEST_SKIP() << skipped_;
    }
    const StoredSettings saved = StoredAt(*first, c.saved);
    first->StoreSettings(saved);
    first->StartClock({});
    const std::optional<ScreenPoint> shown = ShownAt(*first);
    ASSERT_TRUE(shown.has_value())
        << "the clock window never showed; it is " << first->ClockState();
    if (c.shown) {
      EXPECT_EQ(shown->x, c.shown->x);
      EXPECT_EQ(shown->y, c.shown->y);
    }
    EXPECT_TRUE(Reachable(*shown, first->Monitors()));
    EXPECT_TRUE(StoreBecomes(*first, saved));

    if (c.then == Then::ClickTheFace) {
      const Rect move = MoveCellAt(*shown);
      first->x().Click({move.x + move.width / 2, move.y + move.height / 2}, XDisplay::kLeftButton);
      EXPECT_TRUE(StoreBecomes(*first, StoredAt(*first, *shown)));
    }
    carried = first->ReadStoredSettings().value_or(StoredSettings{});
    first->Finish(HasFailure());
  }
  if (c.then != Then::BothMonitorsBack) {
    return;
  }
  const std::unique_ptr<ClockProgram> docked = Desktop(kTwoMonitors, "second");
  docked->StoreSettings(carried);
  docked->StartClock({});
  const std::optional<ScreenPoint> back = ShownAt(*docked);
  ASSERT_TRUE(back.has_value()) << "the clock window never showed with both monitors";
  EXPECT_EQ(back->x, c.saved.x);
  EXPECT_EQ(back->y, c.saved.y);
  EXPECT_TRUE(StoreBecomes(*docked, StoredAt(*docked, c.saved)));
  docked->Finish(HasFailure());
}

// The face is 311 x 39; each monitor's work area is all of it here.
const PlacementCase kCases[] = {
    {"WhollyOnTheSideMonitor", &kTwoMonitors, {224, 100}, ScreenPoint{224, 100}},
    {"AcrossBothMonitors", &kTwoMonitors, {924, 100}, ScreenPoint{924, 100}},
    // The right end is off every monitor, the Move cell on the primary.
    {"PartlyOffWithTheMoveCellOnOne", &kTwoMonitors, {1624, 100}, ScreenPoint{1624, 100}},
    // Below the primary, inside the X screen yet under no monitor: brought up into
    // the primary's work area; the store keeps the saved place until a click.
    {"OffEveryMonitor", &kTwoMonitors, {1324, 700}, ScreenPoint{1324, 561}, Then::ClickTheFace},
    // Saved low on the side monitor, started without it: shown in reach, and back
    // where it was once the side monitor returns.
    {"SideMonitorGone", &kPrimaryOnly, {224, 650}, std::nullopt, Then::BothMonitorsBack},
};

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Build, PlacementCase>>& info) {
  return std::string(BuildName(std::get<Build>(info.param))) + "_" +
         std::get<PlacementCase>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, SavedPlaceTest,
                         ::testing::Combine(::testing::ValuesIn(kBuiltPrograms),
                                            ::testing::ValuesIn(kCases)),
                         CaseName);

}  // namespace
}  // namespace tavorin::e2e
