// The test's view of the registry of its prefix, through Wine's own reg.exe.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "support/wine_prefix.h"

namespace tavorin::support {

inline constexpr const char* kSettingsKey = "HKCU\\Software\\Tavorin\\Settings";
inline constexpr const char* kRunKey = "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kUserRunKey =
    "HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run";
inline constexpr const char* kRunValue = "Tavorin";
// What the machine's Run value holds while starting at logon is off.
inline constexpr const char* kRunOffMarker = "<NonRun>";
// Task Manager's switch for each Run value, a binary value of the same name in the
// same hive: first byte 2 or 6 enabled, 3 or 7 disabled.
inline constexpr const char* kUserStartupApprovedKey =
    "HKCU\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";
inline constexpr const char* kMachineStartupApprovedKey =
    "HKLM\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\StartupApproved\\Run";

using RegistryValues = std::map<std::string, std::string>;

class WineRegistry {
 public:
  explicit WineRegistry(WinePrefix& prefix) : prefix_(prefix) {}

  // Every value of the key, by name, as reg.exe prints its data; nothing when
  // the key is missing.
  std::optional<RegistryValues> Values(const std::string& key);
  std::optional<std::string> Value(const std::string& key, const std::string& name);
  // Writes a REG_SZ value, creating the key; throws when reg.exe fails.
  void Set(const std::string& key, const std::string& name, const std::string& data);
  // Writes REG_SZ values (printable ASCII) into the key, creating it; with
  // `replace`, the key holds these alone afterwards. One Wine program in all, not
  // one a value: fewer starts are fewer chances for Wine to fail to start one.
  void SetAll(const std::string& key, const RegistryValues& values, bool replace = false);
  // Writes a REG_BINARY value from hex digits ("0300..."), creating the key.
  void SetBinary(const std::string& key, const std::string& name, const std::string& hex);
  // Removes one value, or the whole key with `name` empty; true when it was there.
  bool Delete(const std::string& key, const std::string& name = {});

 private:
  WinePrefix& prefix_;
  int imports_ = 0;
};

// A key as a registry file names it: reg.exe's short hive names (HKCU, HKLM) written out.
std::string KeyInRegistryFile(const std::string& key);
// A name or string value in a registry file's quotes, its quotes and backslashes escaped.
std::string QuotedForRegistryFile(const std::string& text);

// A registry file for reg.exe's import (REGEDIT4) that writes `values` into `key`,
// after deleting the key when `replace`.
std::string RegistryFileText(const std::string& key, const RegistryValues& values, bool replace);

// reg.exe query output (CRLF lines, four blanks between columns) to values.
RegistryValues ParseRegQuery(const std::string& output);

}  // namespace tavorin::support
