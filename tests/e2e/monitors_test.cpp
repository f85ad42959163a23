// Where a saved place opens on a desktop of two monitors, and after one of them is
// gone: judged by where the X server has the clock window against the monitors it
// lists, and by what the store holds afterwards.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "core/face_layout.h"
#include "harness/configured_paths.h"
#include "support/child_process.h"
#include "support/probe.h"
#include "support/temp_dir.h"
#include "support/wait.h"
#include "support/wine_prefix.h"
#include "support/wine_registry.h"
#include "support/x_display.h"
#include "support/xvfb_display.h"

namespace tavorin::e2e {
namespace {

using support::kClockClass;
using support::kEffectTimeout;
using support::kSettingsKey;
using support::kStartTimeout;
using support::Rect;
using support::RegistryValues;
using support::ScreenLayout;
using support::ScreenPoint;
using support::WaitUntil;
using support::XDisplay;
using support::XMonitor;

// A docked laptop, in X coordinates: a side monitor on the left and the primary
// right of it. Windows puts the primary's corner at 0,0, so there the side monitor
// spans -1024..0.
const ScreenLayout kTwoMonitors{
    1824, 768, {{"SIDE", {0, 0, 1024, 768}, false}, {"MAIN", {1024, 0, 800, 600}, true}}};
// The same laptop undocked: the primary alone, and a screen no larger.
const ScreenLayout kPrimaryOnly{800, 600, {{"MAIN", {0, 0, 800, 600}, true}}};

// One start of the clock on a desktop of its own: an X server with `layout`, a
// fresh Wine prefix whose store holds `store`, and tavorin.exe. A desktop with
// other monitors is a new X server and a new prefix: Wine reads its monitors once.
class Desktop {
 public:
  Desktop(const ScreenLayout& layout, const RegistryValues& store,
          const std::filesystem::path& evidence)
      : work_("tavorin-e2e"),
        display_(evidence / "xvfb.log", layout),
        x_(display_.name()),
        prefix_(ConfiguredPaths().wineTemplate, work_.path(), display_.name(),
                evidence / "wine-commands.log"),
        registry_(prefix_),
        probe_(prefix_, ConfiguredPaths().probe) {
    // Wine 8 shows RandR's monitors to programs only this way; its desktop reads the
    // choice when it starts, with the prefix's first window, so before the clock.
    registry_.Set(R"(HKCU\Software\Wine\X11 Driver)", "UseXRandR", "N");
    registry_.SetAll(kSettingsKey, store);
    clock_.emplace(prefix_.Start({ConfiguredPaths().exe.string()}, evidence / "tavorin.log"));
  }

  // Where the X server has the clock window once it shows on the screen; nothing
  // when it never does.
  std::optional<ScreenPoint> ShownAt() {
    std::optional<ScreenPoint> corner;
    WaitUntil(
        [&] {
          corner.reset();
          if (!probe_.Window(kClockClass).visible) {
            return false;
          }
          if (const unsigned long window = x_.TopLevelNamed(std::string(kClockTitle))) {
            corner = x_.PositionOf(window);
          }
          return corner.has_value();
        },
        kStartTimeout, std::chrono::milliseconds(200));
    return corner;
  }

  // Whether the store comes to hold `expected` exactly.
  ::testing::AssertionResult StoreBecomes(const RegistryValues& expected) {
    std::optional<RegistryValues> stored;
    if (WaitUntil(
            [&] {
              stored = registry_.Values(kSettingsKey);
              return stored == expected;
            },
            kEffectTimeout)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "the store holds " << ::testing::PrintToString(stored);
  }

  RegistryValues Store() { return registry_.Values(kSettingsKey).value_or(RegistryValues{}); }
  std::vector<XMonitor> Monitors() const { return display_.Monitors(); }
  XDisplay& x() { return x_; }

 private:
  support::TempDir work_;
  support::XvfbDisplay display_;
  XDisplay x_;
  support::WinePrefix prefix_;
  support::WineRegistry registry_;
  support::Probe probe_;
  std::optional<support::ChildProcess> clock_;
};

// The Move cell of a face whose corner is at `corner`, in X coordinates.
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

// Start-up writes everything else beside the place it was given.
RegistryValues StoreAfterStart(const std::string& left, const std::string& top) {
  return {{"Left", left},      {"Top", top},         {"AmerEuro", "True"},
          {"TopMost", "True"}, {"Startup", "False"}, {"ShowAbout", "0"}};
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
  const ScreenLayout* layout;
  const char* left;  // stored, twips (15 a pixel); the primary's corner is 0,0
  const char* top;
  ScreenPoint shown;  // where the X server has the clock then
  Then then = Then::Nothing;
  // After ClickTheFace: the store; after BothMonitorsBack: where it shows then.
  const char* leftAfter = nullptr;
  const char* topAfter = nullptr;
  ScreenPoint shownAfter{};
};

void PrintTo(const PlacementCase& c, std::ostream* out) {
  *out << c.name << " (Left " << c.left << ", Top " << c.top << ")";
}

class SavedPlaceTest : public ::testing::TestWithParam<PlacementCase> {
 protected:
  void SetUp() override {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    for (char& c : name) {
      c = c == '/' ? '_' : c;
    }
    evidence_ = ConfiguredPaths().artifacts / name;
    std::filesystem::remove_all(evidence_);
    std::filesystem::create_directories(evidence_ / "first");
    std::filesystem::create_directories(evidence_ / "second");
  }

  void TearDown() override {
    if (HasFailure()) {
      std::cout << "evidence kept in " << evidence_ << "\n";
    } else {
      std::error_code ignored;
      std::filesystem::remove_all(evidence_, ignored);
    }
  }

  std::filesystem::path evidence_;
};

TEST_P(SavedPlaceTest, OpensInReachAndKeepsTheStoredPlaceUntilTheUserActs) {
  const PlacementCase& c = GetParam();
  RegistryValues carried;
  {
    Desktop desktop(*c.layout, {{"Left", c.left}, {"Top", c.top}, {"ShowAbout", "0"}},
                    evidence_ / "first");
    const std::optional<ScreenPoint> shown = desktop.ShownAt();
    ASSERT_TRUE(shown.has_value()) << "the clock window never showed";
    EXPECT_EQ(shown->x, c.shown.x);
    EXPECT_EQ(shown->y, c.shown.y);
    EXPECT_TRUE(Reachable(*shown, desktop.Monitors()));
    EXPECT_TRUE(desktop.StoreBecomes(StoreAfterStart(c.left, c.top)));

    if (c.then == Then::ClickTheFace) {
      const Rect move = MoveCellAt(*shown);
      desktop.x().Click({move.x + move.width / 2, move.y + move.height / 2}, XDisplay::kLeftButton);
      EXPECT_TRUE(desktop.StoreBecomes(StoreAfterStart(c.leftAfter, c.topAfter)));
    }
    carried = desktop.Store();
  }
  if (c.then != Then::BothMonitorsBack) {
    return;
  }
  Desktop docked(kTwoMonitors, carried, evidence_ / "second");
  const std::optional<ScreenPoint> back = docked.ShownAt();
  ASSERT_TRUE(back.has_value()) << "the clock window never showed with both monitors";
  EXPECT_EQ(back->x, c.shownAfter.x);
  EXPECT_EQ(back->y, c.shownAfter.y);
  EXPECT_TRUE(docked.StoreBecomes(StoreAfterStart(c.left, c.top)));
}

// X coordinates are Windows ones plus 1024 with both monitors, the same with the
// primary alone. The face is 311 x 39; the primary's work area is all of it here.
INSTANTIATE_TEST_SUITE_P(
    Monitors, SavedPlaceTest,
    ::testing::Values(
        PlacementCase{"WhollyOnTheSideMonitor", &kTwoMonitors, "-12000", "1500", {224, 100}},
        PlacementCase{"AcrossBothMonitors", &kTwoMonitors, "-1500", "1500", {924, 100}},
        // The right end is off every monitor, the Move cell on the primary.
        PlacementCase{"PartlyOffWithTheMoveCellOnOne", &kTwoMonitors, "9000", "1500", {1624, 100}},
        // Below the primary, inside the X screen yet under no monitor: brought up
        // into the primary's work area; the store keeps the saved place until a click.
        PlacementCase{"OffEveryMonitor",
                      &kTwoMonitors,
                      "4500",
                      "10500",
                      {1324, 561},
                      Then::ClickTheFace,
                      "4500",
                      "8415"},
        // Saved on the side monitor, started without it: shown on the primary, and
        // back on the side monitor once it returns.
        PlacementCase{"SideMonitorGone",
                      &kPrimaryOnly,
                      "-12000",
                      "1500",
                      {0, 100},
                      Then::BothMonitorsBack,
                      nullptr,
                      nullptr,
                      {224, 100}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

}  // namespace
}  // namespace tavorin::e2e
