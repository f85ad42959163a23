// Stored settings written from outside while the clock runs: garbage, empty
// texts, numbers beyond 32 bits, non-finite numbers, other registry types. The
// next start must read each one as that setting's default, and store it back.
#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/face_layout.h"
#include "harness/clock_test.h"
#include "soak/clock_model.h"
#include "soak/hostile_texts.h"
#include "soak/store_file.h"

namespace tavorin::soak {
namespace {

using e2e::DateOrder;
using e2e::kAboutClass;
using e2e::kClockClass;
using e2e::kEffectTimeout;
using e2e::kRunKey;
using e2e::kRunValue;
using e2e::kSettingsKey;
using e2e::WaitUntil;

struct Hostile {
  const char* setting;
  RegType type;
  std::string data;
};

// Cases by setting; the n-th case of every setting goes into the n-th start: the texts
// every store holds, then values of the registry's other types, which a lax reading
// would take at face value.
std::vector<Hostile> HostileCases() {
  using enum RegType;
  std::vector<Hostile> cases;
  for (const HostileText& text : HostileTexts()) {
    cases.push_back({text.setting, Sz, text.text});
  }
  const std::vector<Hostile> typed{
      {"Left", Dword, "1500"},
      {"Top", Binary, Utf16Bytes("750")},
      {"AmerEuro", Dword, "0"},
      {"AmerEuro", Binary, Utf16Bytes("False")},
      {"TopMost", Dword, "0"},
      {"Startup", Dword, "1"},
      {"Startup", Binary, Utf16Bytes("True")},
      {"ShowAbout", Dword, "0"},
      {"ShowAbout", Binary, Utf16Bytes("0")},
  };
  cases.insert(cases.end(), typed.begin(), typed.end());
  return cases;
}

// What a start shows and stores.
struct Outcome {
  int left = 0, top = 0;  // pixels
  DateOrder order = DateOrder::MonthFirst;
  bool topMost = true;
  bool help = true;
  std::map<std::string, std::string> stored;  // as reg query shows them
};

Outcome Defaults() {
  return {0,
          0,
          DateOrder::MonthFirst,
          true,
          true,
          {{"Left", "REG_SZ 0"},
           {"Top", "REG_SZ 0"},
           {"AmerEuro", "REG_SZ True"},
           {"TopMost", "REG_SZ True"},
           {"Startup", "REG_SZ False"},
           {"ShowAbout", "REG_SZ 1"}}};
}

std::string Describe(const StoredValue& value) {
  std::ostringstream text;
  text << value.name << "=";
  if (value.type != RegType::Sz) {
    text << value.Shown();
  } else if (value.data.size() > 24) {
    text << "REG_SZ \"" << value.data.substr(0, 12) << "...\" (" << value.data.size()
         << " characters)";
  } else {
    text << "REG_SZ \"" << value.data << "\"";
  }
  return text.str();
}

class HostileStoreTest : public e2e::ClockTest {
 protected:
  [[nodiscard]] std::string OnlyWindowsShows() const override {
    return "the row writes registry values of every type (REG_DWORD, REG_BINARY) with reg.exe; "
           "the texts every store holds are in hostile_text_test.cpp, for every program";
  }
  // A user's Run value for another program: a start only reads the Run keys, so it stays
  // as it is, and starts nothing of ours.
  StoredValue StaleRunValue() const {
    return {kUserRunKey, kRunValue, RegType::Sz, "\"C:\\stale\\tavorin.exe\""};
  }

  void Import(const std::vector<StoredValue>& values) {
    ImportValues(session().wine(), values, session().evidence() / "store.reg");
  }

  void StopClock() {
    ASSERT_TRUE(session().probe().Close(kClockClass)) << session().probe().lastOutput();
    ASSERT_TRUE(session().ClockEnds(kEffectTimeout)) << "the clock did not end on WM_CLOSE";
  }

  void ExpectStart(const Outcome& expected) {
    ASSERT_NO_FATAL_FAILURE(StartClock());
    const e2e::WindowInfo& window = clockWindow();
    EXPECT_EQ(window.left, expected.left) << window.raw;
    EXPECT_EQ(window.top, expected.top) << window.raw;
    EXPECT_EQ((window.exStyle & e2e::kWsExTopMost) != 0, expected.topMost) << window.raw;
    EXPECT_TRUE(FaceShowsTheTime(expected.order));
    // A start writes no Run value: the user's stays, the machine's is never made.
    EXPECT_EQ(session().registry().Value(kUserRunKey, kRunValue), StaleRunValue().data);
    EXPECT_EQ(session().registry().Value(kRunKey, kRunValue), std::nullopt);
    if (expected.help) {
      EXPECT_TRUE(
          WaitUntil([&] { return session().probe().Window(kAboutClass).visible; }, kEffectTimeout))
          << "the help window did not open";
    } else {
      EXPECT_FALSE(session().probe().Window(kAboutClass).visible) << "the help window opened";
    }
    std::optional<std::map<std::string, std::string>> stored;
    EXPECT_TRUE(WaitUntil(
        [&] {
          stored = QueryShown(session().wine(), kSettingsKey);
          return stored == expected.stored;
        },
        kEffectTimeout))
        << "store holds " << ::testing::PrintToString(stored);
  }
};

TEST_P(HostileStoreTest, EachUnreadableValueFallsBackToItsDefault) {
  // First a start from good values other than the defaults: it shows that this
  // clock reads the store, and that each check below would see a non-default.
  {
    SCOPED_TRACE("start from good values");
    std::vector<StoredValue> good{StaleRunValue()};
    for (const auto& [name, data] : std::map<std::string, std::string>{{"Left", "1500"},
                                                                       {"Top", "750"},
                                                                       {"AmerEuro", "False"},
                                                                       {"TopMost", "False"},
                                                                       {"Startup", "True"},
                                                                       {"ShowAbout", "0"}}) {
      good.push_back({kSettingsKey, name, RegType::Sz, data});
    }
    ASSERT_NO_FATAL_FAILURE(Import(good));
    Outcome applied{100, 50, DateOrder::DayFirst, false, false, {}};
    for (const StoredValue& value : good) {
      if (value.key == kSettingsKey) {
        applied.stored[value.name] = value.Shown();
      }
    }
    // The stored "on" follows the Run keys, in which nothing starts this program.
    applied.stored["Startup"] = "REG_SZ False";
    ASSERT_NO_FATAL_FAILURE(ExpectStart(applied));
  }

  const std::vector<Hostile> cases = HostileCases();
  for (size_t round = 0;; ++round) {
    std::vector<StoredValue> hostile;
    std::map<std::string, size_t> seen;
    for (const Hostile& entry : cases) {
      if (seen[entry.setting]++ == round) {
        hostile.push_back({kSettingsKey, entry.setting, entry.type, entry.data});
      }
    }
    if (hostile.empty()) {
      break;
    }
    std::ostringstream description;
    description << "start " << round + 1 << " after:";
    for (const StoredValue& value : hostile) {
      description << " " << Describe(value);
    }
    SCOPED_TRACE(description.str());
    std::cout << "[hostile] " << description.str() << std::endl;

    hostile.push_back(StaleRunValue());
    ASSERT_NO_FATAL_FAILURE(Import(hostile));  // while the clock runs
    EXPECT_FALSE(session().ClockEnds(std::chrono::milliseconds(0))) << "the running clock ended";
    ASSERT_NO_FATAL_FAILURE(StopClock());
    // Nothing may have tidied the values up before the next start reads them.
    const auto stored = QueryShown(session().wine(), kSettingsKey);
    ASSERT_TRUE(stored.has_value());
    for (const StoredValue& value : hostile) {
      if (value.key == kSettingsKey) {
        ASSERT_EQ(stored->at(value.name), value.Shown()) << value.name;
      }
    }
    ASSERT_NO_FATAL_FAILURE(ExpectStart(Defaults()));
    if (HasFailure()) {
      return;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, HostileStoreTest, e2e::EveryProgram(),
                         e2e::RowName<HostileStoreTest::ParamType>);

}  // namespace
}  // namespace tavorin::soak
