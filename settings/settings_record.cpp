#include "settings/settings_record.h"

#include <string>

#include "settings/setting_text.h"

namespace tavorin {

namespace {

std::string Get(const Platform& platform, std::string_view key, std::string_view fallback) {
  return platform.GetSetting(kSettingsApp, kSettingsSection, key, fallback);
}

void Put(Platform& platform, std::string_view key, const std::string& value) {
  platform.SaveSetting(kSettingsApp, kSettingsSection, key, value);
}

}  // namespace

LoadedSettings ReadSettings(const Platform& platform) {
  const LoadedSettings defaults;
  LoadedSettings loaded;
  loaded.left = ParseWholeNumber(Get(platform, "Left", "0")).value_or(defaults.left);
  loaded.top = ParseWholeNumber(Get(platform, "Top", "0")).value_or(defaults.top);
  loaded.amerEuro = ParseFlag(Get(platform, "AmerEuro", "True")).value_or(defaults.amerEuro);
  loaded.topMost = ParseFlag(Get(platform, "TopMost", "True")).value_or(defaults.topMost);
  loaded.startup = ParseFlag(Get(platform, "Startup", "False")).value_or(defaults.startup);
  // Anything but 0 ticks the box, so the value always matches a state of it.
  const auto showAbout = ParseWholeNumber(Get(platform, "ShowAbout", "1"));
  loaded.showAbout = showAbout ? (*showAbout != 0 ? 1 : 0) : defaults.showAbout;
  return loaded;
}

void WriteSettings(Platform& platform, const SettingsToSave& settings) {
  Put(platform, "Left", FormatPosition(settings.left));
  Put(platform, "Top", FormatPosition(settings.top));
  Put(platform, "AmerEuro", FormatFlag(settings.amerEuro));
  Put(platform, "TopMost", FormatFlag(settings.topMost));
  Put(platform, "Startup", FormatFlag(settings.startup));
  Put(platform, "ShowAbout", FormatInteger(settings.showAbout));
}

}  // namespace tavorin
