// The per-user settings store on Linux: one small file under the user's
// configuration folder, a "[Settings]" group of text values. Read once; every
// save writes the values set since the last save into the file as it stands then,
// atomically, and keeps everything else in it: comments, other groups and keys (those
// another clock of the same user wrote meanwhile among them), their order.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/platform.h"

namespace tavorin::posix {

class SettingsFile {
 public:
  // A store holds six short values: anything much larger is not ours.
  static constexpr std::size_t kSizeLimit = std::size_t{64} * 1024;

  // ConfigHome()/tavorin/tavorin.conf
  static std::filesystem::path DefaultPath();

  // Reads the file; a missing or broken file reads as empty, and so does one that
  // cannot be trusted (too large, unreadable, not a file), which Save then leaves alone.
  explicit SettingsFile(std::filesystem::path path);

  [[nodiscard]] std::optional<std::string> Get(std::string_view key) const;
  // Changes the value held in memory; true when it differs from before.
  bool Set(std::string_view key, std::string_view value);
  // Writes the values set since the last save that went through; what kept them out
  // of the file, if anything (the old file stays, and they are tried again next time).
  [[nodiscard]] StoreProblem Save();

 private:
  std::filesystem::path path_;
  std::vector<std::pair<std::string, std::string>> values_;
  std::vector<std::pair<std::string, std::string>> pending_;
};

// `text` with `values` written into its "[Settings]" group: each key's lines there
// get the new value, missing keys go after the group's last line (a group is
// added at the end when there is none); every other line stays as it was.
std::string MergeSettings(std::string_view text,
                          const std::vector<std::pair<std::string, std::string>>& values);

}  // namespace tavorin::posix
