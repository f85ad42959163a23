/*
 * Reads and changes registry keys by running reg.exe in the prefix, one Wine program per call,
 * with nothing cached between calls. Queries turn the printed table into a map through
 * ParseRegQuery. Single writes pass their data on the command line, while SetAll writes a REGEDIT4
 * text to a file and imports that. The exit code decides the outcome: a failed query gives
 * nothing, a failed write throws, a failed Delete returns false.
 */
#include "support/wine_registry.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace tavorin::support {

RegistryValues ParseRegQuery(const std::string& output) {
  constexpr std::string_view kGap = "    ";
  RegistryValues values;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    // Value lines are indented; key names are not.
    if (line.rfind(kGap, 0) != 0) {
      continue;
    }
    // Looking for the gap together with "REG_" lets a name hold blanks of its own. In "    Pos
    // REG_SZ    12" the type's gap is at 7, so the name is the 3 characters from 4; the next gap
    // is at 17 and the data starts at 21.
    const size_t typeStart = line.find(std::string(kGap) + "REG_", kGap.size());
    if (typeStart == std::string::npos) {
      continue;
    }
    const std::string name = line.substr(kGap.size(), typeStart - kGap.size());
    const size_t dataStart = line.find(kGap, typeStart + kGap.size());
    values[name] = dataStart == std::string::npos ? "" : line.substr(dataStart + kGap.size());
  }
  return values;
}

std::optional<RegistryValues> WineRegistry::Values(const std::string& key) {
  const CommandResult result = prefix_.Run({"reg", "query", key});
  if (result.exitCode != 0) {
    return std::nullopt;  // reg.exe exits with 1 for a missing key
  }
  return ParseRegQuery(result.output);
}

std::optional<std::string> WineRegistry::Value(const std::string& key, const std::string& name) {
  const CommandResult result = prefix_.Run({"reg", "query", key, "/v", name});
  if (result.exitCode != 0) {
    return std::nullopt;
  }
  const RegistryValues values = ParseRegQuery(result.output);
  // The map compares names case-sensitively, so `name` must be spelled as reg.exe prints it.
  const auto found = values.find(name);
  return found == values.end() ? std::nullopt : std::optional<std::string>(found->second);
}

void WineRegistry::Set(const std::string& key, const std::string& name, const std::string& data) {
  // With /f reg.exe overwrites an existing value without asking, as nobody is there to answer.
  const CommandResult result =
      prefix_.Run({"reg", "add", key, "/v", name, "/t", "REG_SZ", "/d", data, "/f"});
  if (result.exitCode != 0) {
    throw std::runtime_error("reg add " + key + " " + name + " failed: " + result.output);
  }
}

void WineRegistry::SetBinary(const std::string& key, const std::string& name,
                             const std::string& hex) {
  const CommandResult result =
      prefix_.Run({"reg", "add", key, "/v", name, "/t", "REG_BINARY", "/d", hex, "/f"});
  if (result.exitCode != 0) {
    throw std::runtime_error("reg add " + key + " " + name + " failed: " + result.output);
  }
}

std::string KeyInRegistryFile(const std::string& key) {
  for (const auto& [brief, full] :
       {std::pair<std::string_view, std::string_view>{"HKCU\\", "HKEY_CURRENT_USER\\"},
        {"HKLM\\", "HKEY_LOCAL_MACHINE\\"}}) {
    // The backslash is part of the match: "HKCU\Software" becomes "HKEY_CURRENT_USER\Software",
    // while a bare "HKCU" or a key already written out comes back unchanged.
    if (key.rfind(brief, 0) == 0) {
      return std::string(full) + key.substr(brief.size());
    }
  }
  return key;
}

std::string QuotedForRegistryFile(const std::string& text) {
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
    }
    quoted += c;
  }
  return quoted + '"';
}

std::string RegistryFileText(const std::string& key, const RegistryValues& values, bool replace) {
  const std::string fullKey = KeyInRegistryFile(key);
  std::string text = "REGEDIT4\r\n\r\n";
  // The deletion has to stand before the key's own section, since the import works from top to
  // bottom and would otherwise remove the values just written.
  if (replace) {
    text += "[-" + fullKey + "]\r\n\r\n";
  }
  text += "[" + fullKey + "]\r\n";
  for (const auto& [name, data] : values) {
    for (const std::string* field : {&name, &data}) {
      // Where char is signed, bytes above 0x7f are negative and fail the first test; where it is
      // unsigned, the second catches them. Line breaks are refused too, as they would split the
      // entry.
      if (std::any_of(field->begin(), field->end(), [](char c) { return c < 0x20 || c > 0x7e; })) {
        throw std::invalid_argument("a registry file carries printable ASCII only: " + *field);
      }
    }
    text += QuotedForRegistryFile(name) + "=" + QuotedForRegistryFile(data) + "\r\n";
  }
  return text;
}

void WineRegistry::SetAll(const std::string& key, const RegistryValues& values, bool replace) {
  // The counter gives each import a file name of its own within the prefix.
  const std::filesystem::path file =
      prefix_.path() / ("tavorin-import-" + std::to_string(++imports_) + ".reg");
  {
    std::ofstream out(file, std::ios::binary);
    out << RegistryFileText(key, values, replace);
    // Closing flushes the buffer, so a write that fails only then still shows in the stream's
    // state tested next.
    out.close();
    // reg.exe takes an empty or cut-off file without a word and fails or imports less.
    if (!out) {
      throw std::runtime_error("could not write " + file.string());
    }
  }
  const CommandResult result = prefix_.Run({"reg", "import", WindowsPathOf(file)});
  if (result.exitCode != 0) {
    throw std::runtime_error("reg import into " + key + " failed: " + result.output);
  }
}

bool WineRegistry::Delete(const std::string& key, const std::string& name) {
  std::vector<std::string> args{"reg", "delete", key};
  if (!name.empty()) {
    args.insert(args.end(), {"/v", name});
  }
  args.push_back("/f");
  return prefix_.Run(args).exitCode == 0;
}

}  // namespace tavorin::support
