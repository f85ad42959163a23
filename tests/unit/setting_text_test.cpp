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
    EXPECT_EQ(ParseWholeNumber(c.text), c.value) << '"' << c.text << '"';
  }
}

TEST(SettingText, FlagsReadInAnyCaseOrAsNumbers) {
  struct Case {
    const char* text = nullptr;
    std::optional<Flag> value;
  };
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
  EXPECT_EQ(FormatPosition(0.0f), "0");
  EXPECT_EQ(FormatPosition(-0.0f), "0");
  EXPECT_EQ(FormatPosition(1500.0f), "1500");
  EXPECT_EQ(FormatPosition(-750.0f), "-750");
  EXPECT_EQ(FormatPosition(1234.5f), "1234.5");
  EXPECT_EQ(FormatPosition(-0.25f), "-0.25");
  EXPECT_EQ(FormatPosition(123456792.0f), "123456792");  // no exponent, no grouping
  EXPECT_EQ(FormatPosition(0.1f), "0.1");                // shortest text that reads back
  EXPECT_EQ(FormatPosition(-3.4e38f).size(), 40u);
  EXPECT_EQ(FormatPosition(1e-20f), "0.00000000000000000001");
  EXPECT_EQ(FormatFlag(kTrue), "True");
  EXPECT_EQ(FormatFlag(kFalse), "False");
  EXPECT_EQ(FormatFlag(Flag{1}), "True");
  EXPECT_EQ(FormatInteger(1), "1");
  EXPECT_EQ(FormatInteger(-5), "-5");
}

TEST(SettingText, WrittenPositionsReadBackAsTheNearestWholeTwip) {
  for (const float twips : {0.0f, 15.0f, -15.0f, 28785.0f, -4500.0f, 100.5f, 101.5f, -7.25f}) {
    const auto back = ParseWholeNumber(FormatPosition(twips));
    ASSERT_TRUE(back.has_value()) << twips;
    EXPECT_EQ(*back, static_cast<std::int32_t>(std::nearbyint(twips))) << twips;
  }
}

}  // namespace
}  // namespace tavorin
