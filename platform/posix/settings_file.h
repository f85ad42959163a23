// The per-user settings store on Linux: one small file under the user's
// configuration folder, a "[Settings]" group of text values. Read once; every
// save replaces the whole file atomically.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavorin::posix {

class SettingsFile {
 public:
  // A store holds six short values: anything much larger is not ours.
  static constexpr std::size_t kSizeLimit = std::size_t{64} * 1024;

  // ConfigHome()/tavorin/tavorin.conf
  static std::filesystem::path DefaultPath();

  // Reads the file; a missing, unreadable, oversized or broken file reads as empty.
  explicit SettingsFile(std::filesystem::path path);

  [[nodiscard]] std::optional<std::string> Get(std::string_view key) const;
  // Changes the value held in memory; true when it differs from before.
  bool Set(std::string_view key, std::string_view value);
  // Writes every value; false when the file could not be replaced (the old one stays).
  bool Save() const;

 private:
  std::filesystem::path path_;
  std::vector<std::pair<std::string, std::string>> values_;
};

}  // namespace tavorin::posix
