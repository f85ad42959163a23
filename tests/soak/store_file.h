// Values of any registry type written from outside, as another program or a
// hand-edited .reg file would: one `reg import` for the lot.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/wine_prefix.h"

namespace tavorin::soak {

enum class RegType { Sz, Dword, Binary };

struct StoredValue {
  std::string key;  // "HKCU\\..." or "HKLM\\..."
  std::string name;
  RegType type = RegType::Sz;
  // Sz: the text; Dword: the number in decimal; Binary: the bytes themselves.
  std::string data;

  // How `reg query` shows the value: its type and its data.
  [[nodiscard]] std::string Shown() const;
};

// The bytes of `text` in UTF-16LE with its terminating zero, as a REG_SZ holds it.
std::string Utf16Bytes(const std::string& text);

// Writes `values` into the prefix's registry; throws when reg.exe fails.
void ImportValues(support::WinePrefix& prefix, const std::vector<StoredValue>& values,
                  const std::filesystem::path& scratchFile);

// Every value of `key` as `reg query` shows it (type and data, as Shown()
// gives them), by name; nothing when the key is missing.
std::optional<std::map<std::string, std::string>> QueryShown(support::WinePrefix& prefix,
                                                             const std::string& key);

}  // namespace tavorin::soak
