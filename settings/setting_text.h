// The text forms of stored settings. These are the contract with values that
// are already stored, so both directions are exact and never throw.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/flag.h"

namespace tavorin {

// A window edge in twips: plain decimal, "-" when negative, no grouping, no
// exponent, a fraction only when there is one.
std::string FormatPosition(double twips);
// "True" or "False".
std::string FormatFlag(Flag flag);
std::string FormatInteger(std::int32_t value);

// A number rounded to the nearest whole (halves to even) that fits 32 bits;
// nothing for empty, garbage, non-finite or out-of-range text.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);
// "True"/"False" in any letter case, or a number (zero false, else true).
std::optional<Flag> ParseFlag(std::string_view text);

}  // namespace tavorin
