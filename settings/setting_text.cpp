#include "settings/setting_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace tavorin {

namespace {

std::string_view Trimmed(std::string_view text) {
  constexpr std::string_view kSpace = " \t";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(kSpace);
  return text.substr(first, last - first + 1);
}

std::optional<double> ParseNumber(std::string_view text) {
  text = Trimmed(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
  }
  if (text.empty()) {
    return std::nullopt;
  }
  double value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc{} || stop != end || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string FormatPosition(float twips) {
  if (twips == 0.0f || !std::isfinite(twips)) {
    return "0";  // never "-0"; a window edge is always finite
  }
  // Shortest fixed-point text that reads back as the same float.
  std::array<char, 64> buffer{};
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), twips, std::chars_format::fixed);
  return std::string(buffer.data(), result.ptr);
}

std::string FormatFlag(Flag flag) { return flag != kFalse ? "True" : "False"; }

std::string FormatInteger(std::int32_t value) { return std::to_string(value); }

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
  const std::optional<double> number = ParseNumber(text);
  if (!number) {
    return std::nullopt;
  }
  const double rounded = std::nearbyint(*number);  // default rounding: halves to even
  if (rounded < std::numeric_limits<std::int32_t>::min() ||
      rounded > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(rounded);
}

std::optional<Flag> ParseFlag(std::string_view text) {
  const std::string_view word = Trimmed(text);
  if (EqualsIgnoringCase(word, "True")) {
    return kTrue;
  }
  if (EqualsIgnoringCase(word, "False")) {
    return kFalse;
  }
  const std::optional<double> number = ParseNumber(word);
  if (!number) {
    return std::nullopt;
  }
  return ToFlag(*number != 0.0);
}

}  // namespace tavorin
