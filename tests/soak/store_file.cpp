/*
 * Puts typed values into a Wine registry and reads them back as text. ImportValues writes a .reg
 * file and has reg.exe import it; QueryShown parses what reg.exe prints for a key.
 * StoredValue::Shown builds the same "type data" form from a value, so that what was stored and
 * what is found can be compared as strings.
 */
#include "soak/store_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "support/wine_registry.h"

namespace tavorin::soak {

namespace {

constexpr std::string_view kGap = "    ";

// The buffer holds two hex digits and the terminator with one char to spare. The format picks the
// case: lower for .reg files, upper for the form Shown gives.
std::string HexByte(unsigned char byte, const char* format) {
  char text[4];
  std::snprintf(text, sizeof text, format, byte);
  return text;
}

// The line of a .reg file that sets one value.
std::string RegLine(const StoredValue& value) {
  std::string line = support::QuotedForRegistryFile(value.name) + "=";
  switch (value.type) {
    case RegType::Sz:
      return line + support::QuotedForRegistryFile(value.data);
    case RegType::Dword: {
      char number[16];
      // The data of a DWORD is decimal text, turned into eight hex digits: "1500" becomes
      // dword:000005dc. Text that does not start with a number makes std::stoul throw.
      std::snprintf(number, sizeof number, "%08lx", std::stoul(value.data));
      return line + "dword:" + number;
    }
    case RegType::Binary:
      line += "hex:";
      // Bytes are separated by commas with none in front: 01 and AB give hex:01,ab.
      for (size_t i = 0; i < value.data.size(); ++i) {
        line += i > 0 ? "," : "";
        line += HexByte(static_cast<unsigned char>(value.data[i]), "%02x");
      }
      return line;
  }
  return line;
}

// .reg files are UTF-16LE with a byte order mark; every text here is ASCII.
void WriteUtf16(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out.put(static_cast<char>(0xFF)).put(static_cast<char>(0xFE));
  for (const char c : text) {
    out.put(c).put('\0');
  }
  // Closing flushes the last bytes, so a failed write shows in the stream state only after this.
  out.close();
  // reg.exe takes an empty or cut-off file without a word and fails or imports less.
  if (!out) {
    throw std::runtime_error("could not write " + path.string());
  }
}

}  // namespace

std::string StoredValue::Shown() const {
  switch (type) {
    case RegType::Sz:
      return "REG_SZ " + data;
    case RegType::Dword: {
      char number[16];
      // Unlike in the .reg file there is no padding: "1500" is shown as 0x5dc.
      std::snprintf(number, sizeof number, "0x%lx", std::stoul(data));
      return std::string("REG_DWORD ") + number;
    }
    case RegType::Binary: {
      std::string shown = "REG_BINARY ";
      for (const char c : data) {
        shown += HexByte(static_cast<unsigned char>(c), "%02X");
      }
      return shown;
    }
  }
  return {};
}

// Widens ASCII by adding a zero byte after each character, then ends with a two-byte terminator:
// "0" becomes 30 00 00 00.
std::string Utf16Bytes(const std::string& text) {
  std::string bytes;
  for (const char c : text) {
    bytes += c;
    bytes += '\0';
  }
  return bytes + std::string(2, '\0');
}

void ImportValues(support::WinePrefix& prefix, const std::vector<StoredValue>& values,
                  const std::filesystem::path& scratchFile) {
  // Values are grouped so that each key gets one section, keeping their given order within it. The
  // pointers refer into the caller's vector, which outlives the map.
  std::map<std::string, std::vector<const StoredValue*>> byKey;
  for (const StoredValue& value : values) {
    byKey[value.key].push_back(&value);
  }
  std::string text = "Windows Registry Editor Version 5.00\r\n";
  for (const auto& [key, keyValues] : byKey) {
    text += "\r\n[";
    text += support::KeyInRegistryFile(key);
    text += "]\r\n";
    for (const StoredValue* value : keyValues) {
      text += RegLine(*value) + "\r\n";
    }
  }
  WriteUtf16(scratchFile, text + "\r\n");
  const support::CommandResult result =
      prefix.Run({"reg", "import", support::WindowsPathOf(scratchFile)});
  if (result.exitCode != 0) {
    throw std::runtime_error("reg import failed: " + result.output);
  }
}

std::optional<std::map<std::string, std::string>> QueryShown(support::WinePrefix& prefix,
                                                             const std::string& key) {
  const support::CommandResult result = prefix.Run({"reg", "query", key});
  if (result.exitCode != 0) {
    return std::nullopt;
  }
  // "    Name    REG_TYPE    data", CRLF; the data may be empty.
  std::map<std::string, std::string> shown;
  std::istringstream lines(result.output);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    // The search starts past the leading gap. In "    Left    REG_SZ    0" it finds position 8, so
    // the name is the four characters from 4, the type starts at 12 and the data at 22.
    const size_t type = line.find(std::string(kGap) + "REG_", kGap.size());
    if (line.rfind(kGap, 0) != 0 || type == std::string::npos) {
      continue;
    }
    const std::string name = line.substr(kGap.size(), type - kGap.size());
    const size_t dataStart = line.find(kGap, type + kGap.size());
    // Without a gap after the type, dataStart is npos and the length runs past the end, so substr
    // takes the rest of the line. The entry then reads "REG_SZ " with empty data, just as Shown
    // gives it.
    const std::string typeName = line.substr(type + kGap.size(), dataStart - type - kGap.size());
    shown[name] = typeName + " " +
                  (dataStart == std::string::npos ? "" : line.substr(dataStart + kGap.size()));
  }
  return shown;
}

}  // namespace tavorin::soak
