// Texts in the store that no setting may be read as, against every program: each start
// after them shows and stores the defaults, and a start from good values shows that
// the clock reads the store at all. (The registry's other value types: hostile_store_test.)
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <string>

#include "core/face_layout.h"
#include "harness/clock_test.h"
#include "soak/hostile_texts.h"

namespace tavorin::soak {
namespace {

using support::ClockWindow;
using support::DateOrder;
using support::kEffectTimeout;
using support::StoredSettings;

const StoredSettings kDefaults{{"Left", "0"},       {"Top", "0"},         {"AmerEuro", "True"},
                               {"TopMost", "True"}, {"Startup", "False"}, {"ShowAbout", "1"}};

// What a start shows and stores.
struct Outcome {
  int left = 0, top = 0;  // pixels from the store's origin
  DateOrder order = DateOrder::MonthFirst;
  bool keepAbove = true;
  bool help = true;
  StoredSettings stored;
};

class HostileTextTest : public e2e::ProgramTest<> {
 protected:
  // Starts the clock on what is stored, checks what it shows and stores, and ends it.
  void ExpectStart(const Outcome& expected) {
    program().StartClock({});
    const std::optional<ClockWindow> window = program().WaitForClockFace();
    ASSERT_TRUE(window.has_value())
        << "no clock with a readable face; the clock is " << program().ClockState();
    const support::ScreenPoint origin = program().StoreOrigin(support::OneMonitor());
    EXPECT_EQ(window->clientLeft, origin.x + expected.left);
    EXPECT_EQ(window->clientTop, origin.y + expected.top);
    EXPECT_EQ(window->keepAbove, expected.keepAbove);
    EXPECT_TRUE(e2e::FaceShowsTheTime(program(), *window, expected.order));
    if (expected.help) {
      EXPECT_TRUE(
          program().Wait([&] { return program().FindHelpWindow().visible; }, kEffectTimeout))
          << "the help window did not open";
    } else {
      EXPECT_FALSE(program().FindHelpWindow().visible) << "the help window opened";
    }
    EXPECT_TRUE(e2e::StoreBecomes(program(), expected.stored));
    e2e::ClickCell(program(), {window->clientLeft, window->clientTop}, kExitCell);
    ASSERT_TRUE(program().ClockEnds(kEffectTimeout)) << program().ClockState();
  }
};

TEST_P(HostileTextTest, EachUnreadableTextFallsBackToItsDefault) {
  {
    SCOPED_TRACE("start from good values");
    const StoredSettings good{{"Left", "1500"},     {"Top", "750"},      {"AmerEuro", "False"},
                              {"TopMost", "False"}, {"Startup", "True"}, {"ShowAbout", "0"}};
    program().StoreSettings(good);
    StoredSettings stored = good;
    stored["Startup"] = "False";  // it follows the desktop, where nothing starts the clock
    ASSERT_NO_FATAL_FAILURE(ExpectStart({100, 50, DateOrder::DayFirst, false, false, stored}));
  }

  const std::vector<HostileText> cases = HostileTexts();
  for (size_t round = 0;; ++round) {
    StoredSettings hostile = kDefaults;
    std::map<std::string, size_t> seen;
    std::string description = "start " + std::to_string(round + 1) + " after:";
    bool any = false;
    for (const HostileText& entry : cases) {
      if (seen[entry.setting]++ == round) {
        hostile[entry.setting] = entry.text;
        description += std::string(" ") + entry.setting + "=\"" +
                       (entry.text.size() > 24 ? entry.text.substr(0, 12) + "..." : entry.text) +
                       "\"";
        any = true;
      }
    }
    if (!any) {
      break;
    }
    SCOPED_TRACE(description);
    std::cout << "[hostile] " << description << std::endl;
    program().StoreSettings(hostile);
    ASSERT_NO_FATAL_FAILURE(ExpectStart({0, 0, DateOrder::MonthFirst, true, true, kDefaults}));
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, HostileTextTest, e2e::EveryProgram(),
                         e2e::RowName<HostileTextTest::ParamType>);

}  // namespace
}  // namespace tavorin::soak
