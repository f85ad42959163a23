// The six settings as they live in the per-user store.
#pragma once

#include <cstdint>
#include <string_view>

#include "clock_window/flag.h"
#include "platform/platform.h"

namespace tavorin {

inline constexpr std::string_view kSettingsApp = "Tavorin";
inline constexpr std::string_view kSettingsSection = "Settings";

struct LoadedSettings {
  std::int32_t left = 0;  // twips
  std::int32_t top = 0;
  Flag amerEuro = kTrue;
  Flag topMost = kTrue;
  Flag startup = kFalse;
  std::int32_t showAbout = 1;  // 0 or 1: the help window's check box
};

struct SettingsToSave {
  float left = 0;  // the window's live position, twips
  float top = 0;
  Flag amerEuro = kFalse;
  Flag topMost = kFalse;
  Flag startup = kFalse;
  std::int32_t showAbout = 0;
};

// Reads the six keys in order; a missing or unreadable value gives its default.
LoadedSettings ReadSettings(const Platform& platform);
// Writes all six keys in order, changed or not.
void WriteSettings(Platform& platform, const SettingsToSave& settings);

}  // namespace tavorin
