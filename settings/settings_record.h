// The six settings as they live in the per-user store.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/flag.h"
#include "platform/platform.h"

namespace tavorin {

// One stored setting: its key and the text that stands for it when it is missing.
struct SettingKey {
  std::string_view key;
  std::string_view defaultText;
};

// The six keys in the order they are read and written. The only place the keys
// and their defaults are spelled.
inline constexpr SettingKey kLeftKey{"Left", "0"};
inline constexpr SettingKey kTopKey{"Top", "0"};
inline constexpr SettingKey kAmerEuroKey{"AmerEuro", "True"};
inline constexpr SettingKey kTopMostKey{"TopMost", "True"};
inline constexpr SettingKey kStartupKey{"Startup", "False"};
inline constexpr SettingKey kShowAboutKey{"ShowAbout", "1"};
inline constexpr std::array<SettingKey, 6> kSettingKeys{kLeftKey,    kTopKey,     kAmerEuroKey,
                                                        kTopMostKey, kStartupKey, kShowAboutKey};

// What the store held, each value converted; a missing or unreadable value gives
// what its default text reads as.
struct LoadedSettings {
  std::int32_t left;  // twips
  std::int32_t top;
  Flag amerEuro;
  Flag topMost;
  Flag startup;
  std::int32_t showAbout;  // 0 or 1: the help window's check box
};

struct SettingsToSave {
  double left;  // the window's live position, twips
  double top;
  Flag amerEuro;
  Flag topMost;
  Flag startup;
  std::int32_t showAbout;
};

// What the store holds for each key in kSettingKeys' order, as this clock last read
// or wrote it; nothing for a key that is missing there or cannot be read.
using StoredTexts = std::array<std::optional<std::string>, kSettingKeys.size()>;

// The settings an empty store gives.
LoadedSettings DefaultSettings();
// Reads the six keys in order.
StoredTexts ReadStoredTexts(const Platform& platform);
// Each stored text converted; a missing or unreadable one gives its default.
LoadedSettings ConvertSettings(const StoredTexts& stored);
LoadedSettings ReadSettings(const Platform& platform);
// Writes, in order, only the keys whose text differs from what `stored` says the
// store holds, so a value another clock of the same user changed meanwhile is kept;
// commits them when there were any, and then counts them as stored unless the commit
// failed (the next save tries them again). What kept them out of the store, if anything.
StoreProblem WriteChangedSettings(Platform& platform, const SettingsToSave& settings,
                                  StoredTexts& stored);
}  // namespace tavorin
