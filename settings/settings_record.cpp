#include "settings/settings_record.h"

#include <optional>
#include <string>

#include "settings/setting_text.h"

namespace tavorin {

namespace {

std::int32_t WholeNumber(std::string_view text, const SettingKey& key) {
  return ParseWholeNumber(text).value_or(ParseWholeNumber(key.defaultText).value_or(0));
}

Flag FlagValue(std::string_view text, const SettingKey& key) {
  return ParseFlag(text).value_or(ParseFlag(key.defaultText).value_or(kFalse));
}

// Anything but 0 ticks the box, so the value always matches a state of it.
std::int32_t BoxState(std::string_view text) {
  return WholeNumber(text, kShowAboutKey) != 0 ? 1 : 0;
}

std::string Read(const Platform& platform, const SettingKey& key) {
  return platform.ReadSetting(key.key, key.defaultText);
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

LoadedSettings ReadSettings(const Platform& platform) {
  // Braced initialisation reads the keys in the order they are listed.
  return LoadedSettings{WholeNumber(Read(platform, kLeftKey), kLeftKey),
                        WholeNumber(Read(platform, kTopKey), kTopKey),
                        FlagValue(Read(platform, kAmerEuroKey), kAmerEuroKey),
                        FlagValue(Read(platform, kTopMostKey), kTopMostKey),
                        FlagValue(Read(platform, kStartupKey), kStartupKey),
                        BoxState(Read(platform, kShowAboutKey))};
}

StoreProblem WriteSettings(Platform& platform, const SettingsToSave& settings) {
  platform.WriteSetting(kLeftKey.key, FormatPosition(settings.left));
  platform.WriteSetting(kTopKey.key, FormatPosition(settings.top));
  platform.WriteSetting(kAmerEuroKey.key, FormatFlag(settings.amerEuro));
  platform.WriteSetting(kTopMostKey.key, FormatFlag(settings.topMost));
  platform.WriteSetting(kStartupKey.key, FormatFlag(settings.startup));
  platform.WriteSetting(kShowAboutKey.key, FormatInteger(settings.showAbout));
  return platform.CommitSettings();
}

}  // namespace tavorin
