#include "settings/setting_text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Plain decimal: sign, digits, a point, digits, an exponent. Checked here so that
// strtod's extras (hexadecimal, "inf", "nan", leading blanks) never get through.
bool IsDecimalNumber(std::string_view text) {
  std::size_t at = 0;
  const auto digits = [&] {
    const std::size_t start = at;
    while (at < text.size() && IsDigit(text[at])) {
      ++at;
    }
    return at - start;
  };
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
    ++at;
  }
  std::size_t mantissa = digits();
  if (at < text.size() && text[at] == '.') {
    ++at;
    mantissa += digits();
  }
  if (mantissa == 0) {
    return false;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) {
      ++at;
    }
    if (digits() == 0) {
      return false;
    }
  }
  return at == text.size();
}

std::optional<double> ParseNumber(std::string_view text) {
  text = Trimmed(text);
  if (!IsDecimalNumber(text)) {
    return std::nullopt;
  }
  const std::string terminated(text);
  const double value = std::strtod(terminated.c_str(), nullptr);
  if (!std::isfinite(value)) {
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

std::string FormatPosition(double twips) {
  if (twips == 0.0 || !std::isfinite(twips)) {
    return "0";  // never "-0"; a window edge is always finite
  }
  // The fewest decimals that read back as the same number. (std::to_chars does the
  // same, but its tables would weigh more than the rest of the program.)
  std::array<char, 1200> buffer{};  // the longest double in fixed notation is ~1080 characters
  for (int decimals = 0;; ++decimals) {
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", decimals, twips);
    if (std::strtod(buffer.data(), nullptr) == twips) {
      return std::string(buffer.data(), static_cast<std::size_t>(length));
    }
    if (length + 1 >= static_cast<int>(buffer.size())) {
      return std::string(buffer.data(), static_cast<std::size_t>(length));  // unreachable
    }
  }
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
