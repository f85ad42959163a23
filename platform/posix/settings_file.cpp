#include "platform/posix/settings_file.h"

#include <algorithm>

#include "platform/posix/atomic_file.h"
#include "platform/posix/config_home.h"
#include "platform/posix/key_file.h"

namespace tavorin::posix {

namespace {

constexpr std::string_view kGroup = "Settings";

// A key or value that would break the file's line structure is kept off the disk.
bool FitsOnOneLine(std::string_view text) {
  return text.find_first_of(std::string_view("\n\r\0", 3)) == std::string_view::npos;
}

}  // namespace

std::filesystem::path SettingsFile::DefaultPath() {
  return ConfigHome() / "tavorin" / "tavorin.conf";
}

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)) {
  values_ = KeyFile::Parse(ReadSmallFile(path_, kSizeLimit)).Group(kGroup);
}

std::optional<std::string> SettingsFile::Get(std::string_view key) const {
  const auto found = std::find_if(values_.begin(), values_.end(),
                                  [&](const auto& pair) { return pair.first == key; });
  if (found == values_.end()) {
    return std::nullopt;
  }
  return found->second;
}

bool SettingsFile::Set(std::string_view key, std::string_view value) {
  if (key.empty() || key.find('=') != std::string_view::npos || !FitsOnOneLine(key) ||
      !FitsOnOneLine(value)) {
    return false;
  }
  const auto found = std::find_if(values_.begin(), values_.end(),
                                  [&](const auto& pair) { return pair.first == key; });
  if (found == values_.end()) {
    values_.emplace_back(key, value);
    return true;
  }
  if (found->second == value) {
    return false;
  }
  found->second = value;
  return true;
}

bool SettingsFile::Save() const {
  std::string text = "[Settings]\n";
  for (const auto& [key, value] : values_) {
    text += key;
    text += '=';
    text += value;
    text += '\n';
  }
  return ReplaceFileAtomically(path_, text);
}

}  // namespace tavorin::posix
