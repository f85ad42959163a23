/*
 * Parses key files into a flat list of entries in file order, repeats included. Parse keeps that
 * list as read, and the lookups settle repeated keys: Get searches from the end, while Group folds
 * repeats as it goes. Both compare names exactly, case included.
 */
#include "platform/posix/key_file.h"

#include <algorithm>

namespace tavorin::posix {

std::string_view TrimmedOfBlanks(std::string_view text) {
  constexpr std::string_view kBlanks = " \t\r";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

KeyFile KeyFile::Parse(std::string_view text) {
  KeyFile file;
  std::string group;
  // Entries before the first header have no group and are dropped.
  bool groupValid = false;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = TrimmedOfBlanks(text.substr(0, end));
    // The last line may lack a newline; taking all the text then ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line.front() == '#' || line.front() == ';') {
      continue;
    }
    if (line.front() == '[') {
      // An empty "[]" or an unclosed header also drops the entries below it, up to the next valid
      // header, so they never land in the group before.
      groupValid = line.back() == ']' && line.size() > 2;
      group = groupValid ? std::string(line.substr(1, line.size() - 2)) : std::string();
      continue;
    }
    const auto equals = line.find('=');
    if (!groupValid || equals == std::string_view::npos || equals == 0) {
      continue;
    }
    // The split is at the first "=", so "a=b=c" gives key "a" and value "b=c".
    const std::string_view value = TrimmedOfBlanks(line.substr(equals + 1));
    if (value.find('\0') != std::string_view::npos) {
      continue;  // no text value holds a NUL
    }
    file.entries_.push_back(
        Entry{group, std::string(TrimmedOfBlanks(line.substr(0, equals))), std::string(value)});
  }
  return file;
}

std::optional<std::string> KeyFile::Get(std::string_view group, std::string_view key) const {
  const auto found = std::find_if(entries_.rbegin(), entries_.rend(), [&](const Entry& entry) {
    return entry.group == group && entry.key == key;
  });
  if (found == entries_.rend()) {
    return std::nullopt;
  }
  return found->value;
}

std::vector<std::pair<std::string, std::string>> KeyFile::Group(std::string_view group) const {
  std::vector<std::pair<std::string, std::string>> keys;
  for (const Entry& entry : entries_) {
    if (entry.group != group) continue;
    const auto same = std::find_if(keys.begin(), keys.end(),
                                   [&](const auto& pair) { return pair.first == entry.key; });
    if (same == keys.end()) {
      keys.emplace_back(entry.key, entry.value);
    } else {
      // A repeated key keeps its first position but takes the latest value, in agreement with Get.
      same->second = entry.value;
    }
  }
  return keys;
}

}  // namespace tavorin::posix
