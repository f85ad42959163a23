// What only the Windows program shows of the hot spots: Exit with every button,
// and one help window however often Help is pressed (the window count is a Win32
// fact). The hot spots as both programs share them are in scenarios_test.cpp.
#include <gtest/gtest.h>

#include "core/face_layout.h"
#include "harness/clock_test.h"

namespace tavorin::e2e {
namespace {

template <typename... Rest>
class HotSpotRows : public WindowsRowTest<Rest...> {
 protected:
  // A running clock without the help window.
  void StartQuietClock() {
    this->session().registry().SetAll(kSettingsKey, {{"ShowAbout", "0"}});
    ASSERT_NO_FATAL_FAILURE(this->StartClock());
  }
  [[nodiscard]] std::string OnlyWindowsShows() const override {
    return "the row counts the Win32 windows of a class through the probe";
  }
};
using HotSpotTest = HotSpotRows<>;

struct PointerButton {
  unsigned number;
  const char* name;
};

void PrintTo(const PointerButton& button, std::ostream* out) { *out << button.name; }

class ExitCellTest : public HotSpotRows<PointerButton> {};

TEST_P(ExitCellTest, EndsAtOnceWithBothWindowsAndWritesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartClock());  // with the help window open
  ASSERT_TRUE(
      WaitUntil([&] { return session().probe().Window(kAboutClass).visible; }, kEffectTimeout));
  // Start-up has saved; a value changed behind the clock's back shows any later save.
  session().registry().Set(kSettingsKey, "Left", "12345");

  ClickCell(kExitCell, Case().number);

  EXPECT_TRUE(session().ClockEnds(kEffectTimeout));
  EXPECT_FALSE(session().probe().Window(kAboutClass).found);
  EXPECT_EQ(session().registry().Value(kSettingsKey, "Left"), "12345");
}

// The middle button is one of the shared scenarios.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ExitCellTest,
    EveryProgramWith(::testing::Values(PointerButton{XDisplay::kLeftButton, "left"},
                                       PointerButton{XDisplay::kRightButton, "right"})),
    RowName<ExitCellTest::ParamType>);

TEST_P(HotSpotTest, HelpCellShowsTheOneHelpWindow) {
  ASSERT_NO_FATAL_FAILURE(StartQuietClock());
  ASSERT_FALSE(session().probe().Window(kAboutClass).visible);

  for (int press = 1; press <= 2; ++press) {
    ClickCell(kHelpCell);
    WindowInfo about;
    EXPECT_TRUE(WaitUntil(
        [&] {
          about = session().probe().Window(kAboutClass);
          return about.visible;
        },
        kEffectTimeout))
        << "press " << press << "\n"
        << about.raw;
    EXPECT_EQ(about.count, 1) << "press " << press;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, HotSpotTest, EveryProgram(),
                         RowName<HotSpotTest::ParamType>);

}  // namespace
}  // namespace tavorin::e2e
