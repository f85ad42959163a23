/*
 * Cuts one fuzz input into a float, a raw tail and up to six stored texts, all views into the
 * caller's bytes, which must outlive the result.
 */
#include "fuzz_input.h"

#include <bit>

namespace tavorin::fuzz {

std::optional<FuzzInput> SplitInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHeader = 5;
  if (size < kHeader) {
    return std::nullopt;
  }
  FuzzInput input;
  const std::uint32_t bits = std::uint32_t{data[1]} | std::uint32_t{data[2]} << 8 |
                             std::uint32_t{data[3]} << 16 | std::uint32_t{data[4]} << 24;
  input.position = std::bit_cast<float>(bits);
  input.rest = std::string_view(reinterpret_cast<const char*>(data + kHeader), size - kHeader);

  std::string_view texts = input.rest;
  for (std::size_t key = 0; key < kSettingKeys.size(); ++key) {
    // A null pointer, not an empty view, marks the end: a tail of "7" and one NUL gives key 0 "7"
    // and key 1 an empty text, with keys 2 to 5 missing.
    if (texts.data() == nullptr) {
      break;  // ran out of texts: this key and the ones after it are missing
    }
    const std::size_t end = texts.find('\0');
    const std::string_view text = texts.substr(0, end);
    texts = end == std::string_view::npos ? std::string_view() : texts.substr(end + 1);
    if ((data[0] & (1u << key)) == 0) {
      input.stored[key] = text;
    }
  }
  return input;
}

}  // namespace tavorin::fuzz
