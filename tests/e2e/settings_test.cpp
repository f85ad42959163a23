// What start-up does with the stored settings, as only the Windows program shows
// it: the help window's owner and exact centre, positions in fractional twips, and
// the forms of "False" the registry may hold. The shared cases are in scenarios_test.cpp.
#include <gtest/gtest.h>

#include "core/face_layout.h"
#include "harness/clock_test.h"

namespace tavorin::e2e {
namespace {

template <typename... Rest>
class SettingsRows : public WindowsRowTest<Rest...> {
 protected:
  void Store(const RegistryValues& values) {
    this->session().registry().SetAll(kSettingsKey, values);
  }
  [[nodiscard]] std::string OnlyWindowsShows() const override {
    return "the row reads the Win32 window's owner, styles and tooltips through the probe, and "
           "the registry's own forms of a value";
  }
};
using SettingsTest = SettingsRows<>;

TEST_P(SettingsTest, FirstStartOpensTheHelpWindowCentred) {
  ASSERT_NO_FATAL_FAILURE(StartClock());
  WindowInfo about;
  ASSERT_TRUE(WaitUntil(
      [&] {
        about = session().probe().Window(kAboutClass);
        return about.visible;
      },
      kEffectTimeout))
      << about.raw;

  EXPECT_EQ(about.title, "About");
  EXPECT_EQ(about.count, 1);
  EXPECT_EQ(about.owner, "0x0");
  EXPECT_TRUE(about.taskbar) << about.raw;
  EXPECT_NEAR(about.left + about.right, XvfbDisplay::kWidth, 1) << about.raw;
  EXPECT_NEAR(about.top + about.bottom, XvfbDisplay::kHeight, 1) << about.raw;
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, SettingsTest, EveryProgram(),
                         RowName<SettingsTest::ParamType>);

struct StoredPosition {
  const char* left;
  const char* top;
  int x;  // pixels
  int y;
  const char* savedLeft;  // what start-up writes back: whole twips
  const char* savedTop;
};

void PrintTo(const StoredPosition& p, std::ostream* out) {
  *out << "Left " << p.left << ", Top " << p.top;
}

class StoredPositionTest : public SettingsRows<StoredPosition> {};

TEST_P(StoredPositionTest, PlacesTheWindowAndIsSavedBackInWholeTwips) {
  const StoredPosition& stored = Case();
  Store({{"Left", stored.left}, {"Top", stored.top}, {"ShowAbout", "0"}});
  session().StartClock();

  WindowInfo window;
  EXPECT_TRUE(WaitUntil(
      [&] {
        window = session().probe().Window(kClockClass);
        return window.visible && window.left == stored.x && window.top == stored.y;
      },
      kStartTimeout))
      << window.raw;
  ExpectStoreBecomes({{"Left", stored.savedLeft},
                      {"Top", stored.savedTop},
                      {"AmerEuro", "True"},
                      {"TopMost", "True"},
                      {"Startup", "False"},
                      {"ShowAbout", "0"}});
}

// Fractions round to the nearest whole twip, halves to the even one; a window may
// stand partly off the screen while its Move cell is on it. One wholly off the screen
// is brought into the work area (the whole 1024 x 768 screen here), and the store keeps
// the saved place until the user acts.
INSTANTIATE_TEST_SUITE_P(Positions, StoredPositionTest,
                         EveryProgramWith(::testing::Values(
                             StoredPosition{"1500", "750", 100, 50, "1500", "750"},
                             StoredPosition{"-750.5", "1500.5", -50, 100, "-750", "1500"},
                             StoredPosition{"-30000", "16500", 0, 768 - 39, "-30000", "16500"})),
                         RowName<StoredPositionTest::ParamType>);

class StoredTopMostTest : public SettingsRows<const char*> {};

TEST_P(StoredTopMostTest, FalseInAnyFormLeavesTheTopMostBand) {
  Store({{"TopMost", Case()}, {"ShowAbout", "0"}});
  ASSERT_NO_FATAL_FAILURE(StartClock());

  EXPECT_EQ(clockWindow().exStyle & kWsExTopMost, 0U) << clockWindow().raw;
  EXPECT_EQ(session().probe().Tooltips(kClockClass)[kTopMostCell], kTipTopMost);
  EXPECT_EQ(session().registry().Value(kSettingsKey, "TopMost"), "False");
}

INSTANTIATE_TEST_SUITE_P(Forms, StoredTopMostTest,
                         EveryProgramWith(::testing::Values("False", "fALSE", "0")),
                         RowName<StoredTopMostTest::ParamType>);

}  // namespace
}  // namespace tavorin::e2e
