// How the settings fuzzer reads its input bytes. The layout is simple enough to
// write seeds by hand (see README.md):
//
//   byte 0      which of the six keys are missing from the store (bit 0 Left ...
//               bit 5 ShowAbout; a set bit means missing)
//   bytes 1-4   a float's bits, little endian, for the position round trip
//   the rest    the six stored texts in key order, separated by NUL bytes; keys
//               past the last text are missing too
//
// Everything after the header is also handed whole, NULs and all, to the parsers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "settings/settings_record.h"

namespace tavorin::fuzz {

struct FuzzInput {
  float position = 0;
  std::array<std::optional<std::string_view>, kSettingKeys.size()> stored;
  std::string_view rest;  // all bytes after the header
};

// Nothing when the input is shorter than the header.
std::optional<FuzzInput> SplitInput(const std::uint8_t* data, std::size_t size);

}  // namespace tavorin::fuzz
