// The clock's stored settings as the end-to-end tests write and read them, and the
// quiet start most of them begin from.
#pragma once

#include <map>
#include <string>

namespace tavorin::support {

using StoredSettings = std::map<std::string, std::string>;

// At the desktop's corner, above other windows, nothing started at logon and no help
// window at start: the clock shows nothing it was not asked for.
inline const StoredSettings kQuiet{{"Left", "0"},       {"Top", "0"},         {"AmerEuro", "True"},
                                   {"TopMost", "True"}, {"Startup", "False"}, {"ShowAbout", "0"}};

// `settings` with `changes` written over it.
inline StoredSettings With(StoredSettings settings, const StoredSettings& changes) {
  for (const auto& [key, value] : changes) {
    settings[key] = value;
  }
  return settings;
}

}  // namespace tavorin::support
