/*
 * Checks the conversions between the store's texts and the program's whole numbers and flags, in
 * both directions. Tables of texts go through the two parsers, where an empty optional means
 * unreadable, as distinct from a readable zero or false. The formatters are then held to exact
 * texts, and positions are finally written and parsed again to show that the two sides agree.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "settings/setting_text.h"

namespace tavorin {
namespace {

TEST(SettingText, WholeNumbersReadBackRoundedHalvesToEven) {
  struct Case {
    const char* text = nullptr;
    std::optional<std::int32_t> value;
  };
  // Range counts as well as form: 2147483647 reads, one more gives nothing rather than a clamped
  // or wrapped value. The lowest value is spelled as a subtraction because 2147483648 does not fit
  // a 32-bit int literal.
  const Case cases[] = {
      {"0", 0},
      {"1500", 1500},
      {"-750", -750},
      {"  42 ", 42},
      {"+7", 7},
      {"12.4", 12},
      {"12.6", 13},
      {"12.5", 12},
      {"13.5", 14},
      {"-0.5", 0},
      {"-1.5", -2},
      {"-2.5", -2},
      {"1e3", 1000},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"1e300", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"abc", std::nullopt},
      {"12abc", std::nullopt},
      {"1,500", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"0x10", std::nullopt},
      {"--1", std::nullopt},
  };
  for (const Case& c : cases) {
    // The quotes in the message let the empty text and the blank one be told apart when a case
    // fails.
    EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(SettingText, FlagsReadInAnyCaseOrAsNumbers) {
  struct Case {
    const char* text = nullptr;
    std::optional<Flag> value;
  };
  // A number other than zero is true whatever its sign, while a word must match in full, so
  // "Truee" gives nothing.
  const Case cases[] = {
      {"True", kTrue},       {"False", kFalse},       {"TRUE", kTrue},       {"false", kFalse},
      {"tRuE", kTrue},       {"0", kFalse},           {"-1", kTrue},         {"1", kTrue},
      {"2.5", kTrue},        {"0.0", kFalse},         {" True ", kTrue},     {"", std::nullopt},
      {"yes", std::nullopt}, {"Truee", std::nullopt}, {"nan", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ParseFlag(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(SettingText, WrittenTextsAreExact) {
  EXPECT_EQ(FormatPosition(0.0), "0");
  EXPECT_EQ(FormatPosition(-0.0), "0");
  EXPECT_EQ(FormatPosition(1500.0), "1500");
  EXPECT_EQ(FormatPosition(-750.0), "-750");
  EXPECT_EQ(FormatPosition(1234.5), "1234.5");
  EXPECT_EQ(FormatPosition(-0.25), "-0.25");
  EXPECT_EQ(FormatPosition(123456792.0), "123456792");  // no exponent, no grouping
  EXPECT_EQ(FormatPosition(0.1), "0.1");                // shortest text that reads back
  // A minus sign and 39 digits, written out without an exponent.
  EXPECT_EQ(FormatPosition(-3.4e38).size(), 40u);
  EXPECT_EQ(FormatPosition(1e-20), "0.00000000000000000001");
  EXPECT_EQ(FormatFlag(kTrue), "True");
  EXPECT_EQ(FormatFlag(kFalse), "False");
  // A flag holding plain 1 must print as true too.
  EXPECT_EQ(FormatFlag(Flag{1}), "True");
  EXPECT_EQ(FormatInteger(1), "1");
  EXPECT_EQ(FormatInteger(-5), "-5");
}

TEST(SettingText, WrittenPositionsReadBackAsTheNearestWholeTwip) {
  // Every 32-bit place survives, also past the 2^24 that a float holds exactly.
  for (const double twips : {0.0, 15.0, -15.0, 28785.0, -4500.0, 100.5, 101.5, -7.25, 16777217.0,
                             143165576.0, 2147483647.0, -2147483648.0}) {
    const auto back = ParseWholeNumber(FormatPosition(twips));
    ASSERT_TRUE(back.has_value()) << twips;
    // Halves go to the even neighbour on both sides, under the default rounding mode: 100.5 comes
    // back as 100 and 101.5 as 102.
    EXPECT_EQ(*back, static_cast<std::int32_t>(std::nearbyint(twips))) << twips;
  }
}

}  // namespace
}  // namespace tavorin
