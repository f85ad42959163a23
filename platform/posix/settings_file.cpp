#include "platform/posix/settings_file.h"

#include <algorithm>
#include <system_error>

#include "platform/posix/atomic_file.h"
#include "platform/posix/config_home.h"
#include "platform/posix/key_file.h"
#include "platform/posix/problem_words.h"

namespace tavorin::posix {

namespace {

constexpr std::string_view kGroup = "Settings";
constexpr std::string_view kGroupHeader = "[Settings]";

// A key or value that would break the file's line structure is kept off the disk.
bool FitsOnOneLine(std::string_view text) {
  return text.find_first_of(std::string_view("\n\r\0", 3)) == std::string_view::npos;
}

// A file with a NUL in it is no text file: it is replaced whole.
bool IsText(std::string_view text) { return text.find('\0') == std::string_view::npos; }

// Why a file that is there cannot be merged into; empty when it can.
std::string WhyNotWritable(const SmallFile& read, const std::filesystem::path& path) {
  switch (read.status) {
    case FileRead::kRead:
    case FileRead::kMissing:
      return {};
    case FileRead::kTooLarge:
      return "it is over " + std::to_string(SettingsFile::kSizeLimit / 1024) +
             " KiB, far more than settings take, so it is kept as it is and the clock runs on "
             "its defaults";
    case FileRead::kNotAFile: {
      std::error_code ignored;
      return ReasonFor({std::filesystem::is_directory(path, ignored) ? EISDIR : EINVAL,
                        std::generic_category()});
    }
    case FileRead::kFailed:
      return "it cannot be read (" + ReasonFor(read.error) + "), so it is kept as it is";
    case FileRead::kRefused:
      return ReasonFor(read.error);
  }
  return {};
}

}  // namespace

std::string MergeSettings(std::string_view text,
                          const std::vector<std::pair<std::string, std::string>>& values) {
  std::vector<bool> written(values.size(), false);
  std::string merged;
  std::size_t insertAt = std::string::npos;  // just after the last line of our group
  bool inGroup = false;
  while (!text.empty()) {
    const auto end = text.find('\n');
    const std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    const std::string_view body = TrimmedOfBlanks(line);
    const auto equals = line.find('=');
    const bool entry = inGroup && !body.empty() && body.front() != '#' && body.front() != ';' &&
                       body.front() != '[' && equals != std::string_view::npos &&
                       !TrimmedOfBlanks(line.substr(0, equals)).empty();
    if (!body.empty() && body.front() == '[') {
      inGroup = body == kGroupHeader;
    }
    const auto ours =
        !entry ? values.end() : std::find_if(values.begin(), values.end(), [&](const auto& pair) {
          return pair.first == TrimmedOfBlanks(line.substr(0, equals));
        });
    if (ours != values.end()) {
      // The key as the user spelled it, the new value, the line's own ending.
      merged += line.substr(0, equals + 1);
      merged += ours->second;
      if (line.ends_with('\r')) merged += '\r';
      written[static_cast<std::size_t>(ours - values.begin())] = true;
    } else {
      merged += line;
    }
    merged += '\n';
    if (inGroup && (entry || (!body.empty() && body.front() == '['))) {
      insertAt = merged.size();
    }
  }
  std::string missing;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (!written[i]) {
      missing += values[i].first + "=" + values[i].second + "\n";
    }
  }
  if (insertAt == std::string::npos) {
    if (!merged.empty()) merged += '\n';
    merged += kGroupHeader;
    merged += '\n';
    merged += missing;
  } else {
    merged.insert(insertAt, missing);
  }
  return merged;
}

std::filesystem::path SettingsFile::DefaultPath() {
  return ConfigHome() / "tavorin" / "tavorin.conf";
}

SettingsFile::SettingsFile(std::filesystem::path path) : path_(std::move(path)) {
  const SmallFile read = ReadSmallFile(path_, kSizeLimit);
  if (read.status == FileRead::kRead) {
    values_ = KeyFile::Parse(read.contents).Group(kGroup);
  }
}

std::optional<std::string> SettingsFile::Get(std::string_view key) const {
  const auto found = std::find_if(values_.begin(), values_.end(),
                                  [&](const auto& pair) { return pair.first == key; });
  if (found == values_.end()) {
    return std::nullopt;
  }
  return found->second;
}

namespace {

// Sets `key` in `values`; true when it differs from before.
bool Put(std::vector<std::pair<std::string, std::string>>& values, std::string_view key,
         std::string_view value) {
  const auto found = std::find_if(values.begin(), values.end(),
                                  [&](const auto& pair) { return pair.first == key; });
  if (found == values.end()) {
    values.emplace_back(key, value);
    return true;
  }
  if (found->second == value) {
    return false;
  }
  found->second = value;
  return true;
}

}  // namespace

bool SettingsFile::Set(std::string_view key, std::string_view value) {
  if (key.empty() || key.find('=') != std::string_view::npos || !FitsOnOneLine(key) ||
      !FitsOnOneLine(value)) {
    return false;
  }
  Put(pending_, key, value);
  return Put(values_, key, value);
}

StoreProblem SettingsFile::Save() {
  if (pending_.empty()) {
    return {};
  }
  // Read again, in the folder the write goes to: what the user, or another clock of
  // theirs, changed in the file since the start is kept; only the values set here
  // since the last save go over it.
  const FileUpdate update =
      UpdateFileAtomically(path_, kSizeLimit, [this](const SmallFile& now, std::string& refusal) {
        refusal = WhyNotWritable(now, path_);
        const std::string_view before = now.status == FileRead::kRead && IsText(now.contents)
                                            ? std::string_view(now.contents)
                                            : std::string_view();
        return MergeSettings(before, pending_);
      });
  if (!update.refusal.empty()) {
    return StoreProblem{path_.string(), update.refusal};
  }
  if (update.error) {
    return StoreProblem{path_.string(), ReasonFor(update.error)};
  }
  pending_.clear();
  return {};
}

}  // namespace tavorin::posix
