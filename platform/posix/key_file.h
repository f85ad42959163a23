// The "[Group]" and "Key=Value" text files of Linux desktops (settings files,
// desktop entries), read leniently: a line that is not understood is skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavorin::posix {

// `text` without the blanks a key file ignores around a line, a key or a value.
std::string_view TrimmedOfBlanks(std::string_view text);

class KeyFile {
 public:
  static KeyFile Parse(std::string_view text);

  // The raw text after "=" of `key` in `group`, without surrounding blanks; the
  // last one when the key is repeated.
  [[nodiscard]] std::optional<std::string> Get(std::string_view group, std::string_view key) const;

  // The keys of `group` in file order, each once, with their values.
  [[nodiscard]] std::vector<std::pair<std::string, std::string>> Group(
      std::string_view group) const;

 private:
  struct Entry {
    std::string group;
    std::string key;
    std::string value;
  };
  std::vector<Entry> entries_;
};

}  // namespace tavorin::posix
