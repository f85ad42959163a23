/*
 * Carries the six settings between the platform's text store and typed values. Loading reads the
 * texts, then converts them, falling back to a key's default; saving formats the values, writes
 * those whose text differs from the caller's StoredTexts, and commits. The slots of that array
 * follow kSettingKeys' order in both directions.
 */
#include "settings/settings_record.h"

#include <optional>
#include <string>

#include "settings/setting_text.h"

namespace tavorin {

namespace {

std::int32_t WholeNumber(std::string_view text, const SettingKey& key) {
  // For Left, "abc" does not parse, so the default "0" is read instead; the final 0 serves only a
  // default that does not parse itself.
  return ParseWholeNumber(text).value_or(ParseWholeNumber(key.defaultText).value_or(0));
}

Flag FlagValue(std::string_view text, const SettingKey& key) {
  return ParseFlag(text).value_or(ParseFlag(key.defaultText).value_or(kFalse));
}

// Anything but 0 ticks the box, so the value always matches a state of it.
std::int32_t BoxState(std::string_view text) {
  // A stored "-3" gives 1, while "0.4" is rounded first and gives 0; unreadable text takes the
  // default "1" and ticks the box.
  return WholeNumber(text, kShowAboutKey) != 0 ? 1 : 0;
}

std::string_view TextOr(const std::optional<std::string>& text, const SettingKey& key) {
  return text ? std::string_view(*text) : key.defaultText;
}

}  // namespace

LoadedSettings DefaultSettings() {
  return LoadedSettings{WholeNumber(kLeftKey.defaultText, kLeftKey),
                        WholeNumber(kTopKey.defaultText, kTopKey),
                        FlagValue(kAmerEuroKey.defaultText, kAmerEuroKey),
                        FlagValue(kTopMostKey.defaultText, kTopMostKey),
                        FlagValue(kStartupKey.defaultText, kStartupKey),
                        BoxState(kShowAboutKey.defaultText)};
}

StoredTexts ReadStoredTexts(const Platform& platform) {
  StoredTexts stored;
  for (std::size_t i = 0; i < kSettingKeys.size(); ++i) {
    stored[i] = platform.ReadSetting(kSettingKeys[i].key);
  }
  return stored;
}

LoadedSettings ConvertSettings(const StoredTexts& stored) {
  return LoadedSettings{WholeNumber(TextOr(stored[0], kLeftKey), kLeftKey),
                        WholeNumber(TextOr(stored[1], kTopKey), kTopKey),
                        FlagValue(TextOr(stored[2], kAmerEuroKey), kAmerEuroKey),
                        FlagValue(TextOr(stored[3], kTopMostKey), kTopMostKey),
                        FlagValue(TextOr(stored[4], kStartupKey), kStartupKey),
                        BoxState(TextOr(stored[5], kShowAboutKey))};
}

LoadedSettings ReadSettings(const Platform& platform) {
  return ConvertSettings(ReadStoredTexts(platform));
}

StoreProblem WriteChangedSettings(Platform& platform, const SettingsToSave& settings,
                                  StoredTexts& stored) {
  // Must keep the order of kSettingKeys, since the index alone pairs a text with its key below.
  const std::array<std::string, kSettingKeys.size()> texts{
      FormatPosition(settings.left), FormatPosition(settings.top),
      FormatFlag(settings.amerEuro), FormatFlag(settings.topMost),
      FormatFlag(settings.startup),  FormatInteger(settings.showAbout)};
  bool changed = false;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // An empty optional differs from any text, so a missing key is written even when its value
    // equals the default. The texts are compared, not their meanings: a stored "true" is replaced
    // by "True".
    if (stored[i] != texts[i]) {
      platform.WriteSetting(kSettingKeys[i].key, texts[i]);
      changed = true;
    }
  }
  if (!changed) {
    return {};
  }
  StoreProblem problem = platform.CommitSettings();
  if (!problem.Happened()) {
    for (std::size_t i = 0; i < texts.size(); ++i) {
      stored[i] = texts[i];
    }
  }
  return problem;
}

}  // namespace tavorin
