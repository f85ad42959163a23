// libFuzzer target: whatever bytes end up in the settings store, reading them back
// never crashes, never hits undefined behaviour, and always gives values the clock
// can use. Built with -fsanitize=fuzzer,address,undefined (tests/fuzz/clang).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz_input.h"
#include "platform/simulated/simulated_platform.h"
#include "settings/setting_text.h"
#include "settings/settings_record.h"

namespace tavorin::fuzz {
namespace {

// Aborting is what makes libFuzzer record the input as a failure. The precision in the format
// bounds the read, as a view need not end in NUL; printing still stops at an embedded NUL, so the
// size is given separately.
void Require(bool holds, const char* what, std::string_view text = {}) {
  if (!holds) {
    std::fprintf(stderr, "broken: %s (text of %zu bytes: \"%.*s\")\n", what, text.size(),
                 static_cast<int>(text.size()), text.data());
    std::abort();
  }
}

bool IsFlag(Flag flag) { return flag == kTrue || flag == kFalse; }

// Each parser may refuse the text; only what it accepts is held to the rules. The round trips
// compare values, not spelling, so a text may come back written differently.
void CheckParsers(std::string_view text) {
  const std::optional<std::int32_t> whole = ParseWholeNumber(text);
  const std::optional<Flag> flag = ParseFlag(text);
  if (whole) {
    Require(ParseWholeNumber(FormatInteger(*whole)) == whole,
            "a whole number does not survive being written back", text);
    // A number is always a flag; one that rounds to non-zero is never "false".
    Require(flag.has_value(), "a number is not read as a flag", text);
    Require(*whole == 0 || flag == kTrue, "a non-zero number reads as a false flag", text);
  }
  if (flag) {
    Require(IsFlag(*flag), "a flag outside -1 and 0", text);
    Require(ParseFlag(FormatFlag(*flag)) == flag, "a flag does not survive being written back",
            text);
  }
}

// What a position is written as must read back as its nearest whole number, halves
// to even, or as nothing when that number does not fit 32 bits.
void CheckPosition(double twips) {
  const std::string text = FormatPosition(twips);
  if (!std::isfinite(twips)) {
    Require(text == "0", "a non-finite position is not written as 0", text);
    return;
  }
  // Refuses exponent forms as well: "1e+20" would fail at its "e". A minus sign passes only as the
  // first character.
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    Require((c >= '0' && c <= '9') || c == '.' || (c == '-' && i == 0),
            "a position is not plain decimal", text);
  }
  // Under the default rounding mode halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
  const double nearest = std::nearbyint(twips);
  // Compared as doubles before the cast below, because converting an out-of-range double to an
  // integer is undefined behaviour. Both limits are exact in a double: -2147483648 fits,
  // 2147483648 does not and must read back as nothing.
  const bool fits = nearest >= std::numeric_limits<std::int32_t>::min() &&
                    nearest <= std::numeric_limits<std::int32_t>::max();
  const std::optional<std::int32_t> expected =
      fits ? std::optional<std::int32_t>(static_cast<std::int32_t>(nearest)) : std::nullopt;
  Require(ParseWholeNumber(text) == expected, "a position does not read back to its nearest whole",
          text);
}

void CheckLoaded(const LoadedSettings& loaded) {
  Require(IsFlag(loaded.amerEuro), "AmerEuro outside -1 and 0");
  Require(IsFlag(loaded.topMost), "TopMost outside -1 and 0");
  Require(IsFlag(loaded.startup), "Startup outside -1 and 0");
  Require(loaded.showAbout == 0 || loaded.showAbout == 1, "ShowAbout outside 0 and 1");
}

// Takes the texts through a load, a save and a second load. The desktop is built anew for each
// input, so no setting carries over from the one before.
void CheckStore(const FuzzInput& input) {
  simulated::SimulatedDesktop desktop;
  simulated::SimulatedPlatform platform{desktop};
  for (std::size_t key = 0; key < kSettingKeys.size(); ++key) {
    // A missing key gets no entry at all, which differs from an entry with empty text; the default
    // checks below apply only to the former.
    if (input.stored[key]) {
      desktop.settings[std::string(kSettingKeys[key].key)] = std::string(*input.stored[key]);
    }
  }
  StoredTexts stored = ReadStoredTexts(platform);
  const LoadedSettings loaded = ConvertSettings(stored);
  CheckLoaded(loaded);

  const LoadedSettings defaults = DefaultSettings();
  const auto missing = [&](std::size_t key) { return !input.stored[key].has_value(); };
  // Each line reads "if missing, then default", so a present key passes here whatever it loaded
  // as. The numbers 0 to 5 rely on the order of kSettingKeys.
  Require(!missing(0) || loaded.left == defaults.left, "missing Left is not the default");
  Require(!missing(1) || loaded.top == defaults.top, "missing Top is not the default");
  Require(!missing(2) || loaded.amerEuro == defaults.amerEuro, "missing AmerEuro not default");
  Require(!missing(3) || loaded.topMost == defaults.topMost, "missing TopMost not default");
  Require(!missing(4) || loaded.startup == defaults.startup, "missing Startup not default");
  Require(!missing(5) || loaded.showAbout == defaults.showAbout, "missing ShowAbout not default");

  // Whatever was loaded, saving it and loading again gives the same settings.
  (void)WriteChangedSettings(
      platform,
      SettingsToSave{static_cast<double>(loaded.left), static_cast<double>(loaded.top),
                     loaded.amerEuro, loaded.topMost, loaded.startup, loaded.showAbout},
      stored);
  // Read afresh through the same platform, so the comparison covers what the store holds after the
  // save; the save's own result is ignored.
  const LoadedSettings reloaded = ReadSettings(platform);
  Require(reloaded.left == loaded.left, "Left changes on reload");
  Require(reloaded.top == loaded.top, "Top changes on reload");
  Require(reloaded.amerEuro == loaded.amerEuro, "AmerEuro changes on reload");
  Require(reloaded.topMost == loaded.topMost, "TopMost changes on reload");
  Require(reloaded.startup == loaded.startup, "Startup changes on reload");
  Require(reloaded.showAbout == loaded.showAbout, "ShowAbout changes on reload");
}

}  // namespace
}  // namespace tavorin::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tavorin::fuzz;
  // The whole input goes first, header bytes included, so inputs under five bytes still exercise
  // the parsers before the early return.
  CheckParsers(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::optional<FuzzInput> input = SplitInput(data, size);
  if (!input) {
    return 0;
  }
  CheckParsers(input->rest);
  // Here each text is parsed alone and holds no NUL, since the split cuts at them; the whole tail
  // above may contain some.
  for (const auto& text : input->stored) {
    if (text) {
      CheckParsers(*text);
    }
  }
  // The float can have any bit pattern, NaN and the infinities among them, and widens to double
  // without changing a finite value.
  CheckPosition(input->position);
  CheckStore(*input);
  return 0;
}
