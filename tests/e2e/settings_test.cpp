// What start-up does with the stored settings, and what it stores.
#include <gtest/gtest.h>

#include "core/face_layout.h"
#include "harness/clock_test.h"

namespace tavorin::e2e {
namespace {

constexpr const char* kUserRunKey = "HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";

class SettingsTest : public ClockTest {
 protected:
  void Store(const RegistryValues& values) { session().registry().SetAll(kSettingsKey, values); }
};

TEST_F(SettingsTest, FirstStartStoresTheDefaultsAndNoRunValue) {
  ASSERT_FALSE(session().registry().Values(kSettingsKey).has_value()) << "store not empty";
  ASSERT_NO_FATAL_FAILURE(StartClock());

  ExpectStoreBecomes({{"Left", "0"},
                      {"Top", "0"},
                      {"AmerEuro", "True"},
                      {"TopMost", "True"},
                      {"Startup", "False"},
                      {"ShowAbout", "1"}});
  // A program outside Program Files never writes the machine's Run key, and the
  // user's holds a value only while starting at logon is on.
  EXPECT_FALSE(session().registry().Value(kRunKey, kRunValue).has_value());
  EXPECT_FALSE(session().registry().Value(kUserRunKey, kRunValue).has_value());
}

TEST_F(SettingsTest, FirstStartOpensTheHelpWindowCentred) {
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

TEST_F(SettingsTest, ShowAboutZeroKeepsTheHelpWindowHidden) {
  Store({{"ShowAbout", "0"}});
  ASSERT_NO_FATAL_FAILURE(StartClock());

  EXPECT_FALSE(session().probe().Window(kAboutClass).visible);
  EXPECT_EQ(session().registry().Value(kSettingsKey, "ShowAbout"), "0");
}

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

class StoredPositionTest : public SettingsTest,
                           public ::testing::WithParamInterface<StoredPosition> {};

TEST_P(StoredPositionTest, PlacesTheWindowAndIsSavedBackInWholeTwips) {
  const StoredPosition& stored = GetParam();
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
INSTANTIATE_TEST_SUITE_P(
    Positions, StoredPositionTest,
    ::testing::Values(StoredPosition{"1500", "750", 100, 50, "1500", "750"},
                      StoredPosition{"-750.5", "1500.5", -50, 100, "-750", "1500"},
                      StoredPosition{"-30000", "16500", 0, 768 - 39, "-30000", "16500"}));

class StoredTopMostTest : public SettingsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(StoredTopMostTest, FalseInAnyFormLeavesTheTopMostBand) {
  Store({{"TopMost", GetParam()}, {"ShowAbout", "0"}});
  ASSERT_NO_FATAL_FAILURE(StartClock());

  EXPECT_EQ(clockWindow().exStyle & kWsExTopMost, 0U) << clockWindow().raw;
  EXPECT_EQ(session().probe().Tooltips(kClockClass)[kTopMostCell], kTipTopMost);
  EXPECT_EQ(session().registry().Value(kSettingsKey, "TopMost"), "False");
}

INSTANTIATE_TEST_SUITE_P(Forms, StoredTopMostTest, ::testing::Values("False", "fALSE", "0"));

TEST_F(SettingsTest, StartupTrueRegistersTheQuotedProgramPathForTheUser) {
  Store({{"Startup", "True"}, {"ShowAbout", "0"}});
  ASSERT_NO_FATAL_FAILURE(StartClock());

  EXPECT_EQ(session().registry().Value(kUserRunKey, kRunValue),
            QuotedWindowsPathOf(session().paths().exe));
  EXPECT_FALSE(session().registry().Value(kRunKey, kRunValue).has_value());
  EXPECT_EQ(session().probe().Tooltips(kClockClass)[kRunAtLogonCell], kTipRunManually);
}

TEST_F(SettingsTest, AmerEuroFalseShowsTheDayFirst) {
  Store({{"AmerEuro", "False"}, {"ShowAbout", "0"}});
  ASSERT_NO_FATAL_FAILURE(StartClock());

  EXPECT_TRUE(FaceShowsTheTime(DateOrder::DayFirst));
  ToolTexts tips = session().probe().Tooltips(kClockClass);
  EXPECT_EQ(tips[6], kTipDay);
  EXPECT_EQ(tips[7], kTipDay);
  EXPECT_EQ(tips[8], kTipMonth);
  EXPECT_EQ(tips[9], kTipMonth);
}

}  // namespace
}  // namespace tavorin::e2e
