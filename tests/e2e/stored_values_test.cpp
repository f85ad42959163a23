// What a start leaves of the values already stored, when no press is made: values it
// could not read stay as they were, and places stay exact over the whole range the
// reader accepts.
#include <gtest/gtest.h>

#include <string>

#include "harness/clock_test.h"

namespace tavorin::e2e {
namespace {

class StoredValuesTest : public ClockTest {
 protected:
  [[nodiscard]] std::string OnlyWindowsShows() const override {
    return "the row changes the registry key's access rights through the probe";
  }
  // Starts the clock, lets start-up run to its end (it saves there), and ends it.
  void StartAndEnd() {
    ASSERT_NO_FATAL_FAILURE(StartClock());
    ASSERT_TRUE(session().probe().Close(kClockClass)) << session().probe().lastOutput();
    ASSERT_TRUE(
        WaitUntil([&] { return !session().probe().Window(kClockClass).found; }, kEffectTimeout));
  }
};

// A key that takes writes but refuses reads: every value the user had outlives the start.
TEST_P(StoredValuesTest, AKeyThatCannotBeReadKeepsEveryValue) {
  const RegistryValues stored{{"Left", "1500"},     {"Top", "750"},      {"AmerEuro", "False"},
                              {"TopMost", "False"}, {"Startup", "True"}, {"ShowAbout", "0"}};
  session().registry().SetAll(kSettingsKey, stored);
  ASSERT_TRUE(session().probe().SetKeyAccess(kSettingsKey, "write"))
      << session().probe().lastOutput();
  ASSERT_FALSE(session().registry().Values(kSettingsKey).has_value())
      << "the lock must refuse reads, or this shows nothing";

  ASSERT_NO_FATAL_FAILURE(StartAndEnd());

  ASSERT_TRUE(session().probe().SetKeyAccess(kSettingsKey, "full"))
      << session().probe().lastOutput();
  RegistryValues after = session().registry().Values(kSettingsKey).value_or(RegistryValues{});
  EXPECT_EQ(after, stored);
}

// Written by the store and started with no press made: each place comes back as it was,
// though the clock had to open elsewhere. Twips near 2^31 and past 2^24 show any
// rounding through a 32-bit float on the way.
TEST_P(StoredValuesTest, PlacesAreKeptExactlyOverTheWholeRange) {
  for (const char* left : {"2147483647", "16777217", "143165576"}) {
    SCOPED_TRACE(left);
    const RegistryValues stored{{"Left", left}, {"Top", "0"}, {"ShowAbout", "0"}};
    session().registry().SetAll(kSettingsKey, stored);
    ASSERT_NO_FATAL_FAILURE(StartAndEnd());
    EXPECT_EQ(session().registry().Value(kSettingsKey, "Left").value_or("<none>"), left);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, StoredValuesTest, EveryProgram(),
                         RowName<StoredValuesTest::ParamType>);

}  // namespace
}  // namespace tavorin::e2e
