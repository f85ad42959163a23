/*
 * Runs the helper program once for each question and turns its printed key=value lines into typed
 * answers. The public methods build an argument list and hand it to Ask, which keeps the raw
 * output in lastOutput_ and returns the parsed map. A failed run gives an empty map, which the
 * lookups below read as zero or empty text, so the methods report "not found" or false. Window,
 * Tooltips and ShownTooltip read lastOutput_ right after their own Ask; another Ask in between
 * would replace it.
 */
#include "support/probe.h"

#include <sstream>

namespace tavorin::support {

namespace {

// Base 0 lets the prefix choose the radix: "0x10" gives 16 and "16" gives 16. A missing or empty
// value counts as 0; other text that does not start with a number makes std::stoull throw.
std::uint64_t Number(const std::map<std::string, std::string>& values, const std::string& key) {
  const auto found = values.find(key);
  if (found == values.end() || found->second.empty()) {
    return 0;
  }
  return std::stoull(found->second, nullptr, 0);
}

// Decimal and signed, for coordinates that may be negative. Only a missing key gives 0.
int Signed(const std::map<std::string, std::string>& values, const std::string& key) {
  const auto found = values.find(key);
  return found == values.end() ? 0 : std::stoi(found->second);
}

std::string Text(const std::map<std::string, std::string>& values, const std::string& key) {
  const auto found = values.find(key);
  return found == values.end() ? "" : found->second;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // A line ending in CR LF keeps its CR after getline, which would otherwise end up in the last
    // value of the line.
    if (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace

std::map<std::string, std::string> ParseKeyValues(const std::string& text) {
  std::map<std::string, std::string> values;
  for (const std::string& line : Lines(text)) {
    // Only the first '=' splits, so "title=a=b" stores "a=b" under "title".
    const size_t equals = line.find('=');
    if (equals != std::string::npos) {
      values[line.substr(0, equals)] = line.substr(equals + 1);
    }
  }
  return values;
}

ToolTexts ParseTools(const std::string& text, const std::string& owner) {
  ToolTexts tools;
  // The spaces on both sides make the handle match whole: owner 0x1 does not match "owner=0x10 ".
  const std::string ownerField = " owner=" + owner + " ";
  for (const std::string& line : Lines(text)) {
    const size_t textField = line.find(" text=");
    if (line.rfind("tool=", 0) != 0 || textField == std::string::npos ||
        line.find(ownerField) == std::string::npos) {
      continue;
    }
    // Skips the 5 characters of "tool=" and the 6 of " text=". With owner 0x1, "tool=3 owner=0x1
    // text=Mon" stores "Mon" under 3, as std::stoi stops at the space.
    tools[std::stoi(line.substr(5))] = line.substr(textField + 6);
  }
  return tools;
}

int ParseShownTool(const std::string& text) {
  constexpr std::string_view kShown = " visible=1 current=";
  for (const std::string& line : Lines(text)) {
    const size_t shown = line.find(kShown);
    if (line.rfind("tooltip_window=", 0) == 0 && shown != std::string::npos) {
      return std::stoi(line.substr(shown + kShown.size()));
    }
  }
  return -1;
}

std::map<std::string, std::string> Probe::Ask(const std::vector<std::string>& args) {
  std::vector<std::string> command{exe_.string()};
  command.insert(command.end(), args.begin(), args.end());
  const CommandResult result = prefix_.Run(command, std::chrono::seconds(30));
  // Kept before the exit code is checked, so a failed run's output can still be shown.
  lastOutput_ = result.output;
  if (result.exitCode != 0) {
    return {};
  }
  return ParseKeyValues(result.output);
}

WindowInfo Probe::Window(const std::string& windowClass) {
  const auto values = Ask({"window", windowClass});
  WindowInfo info;
  info.raw = lastOutput_;
  info.found = Number(values, "found") == 1;
  info.count = static_cast<int>(Number(values, "count"));
  // The raw answer and the count are already filled in here; the other fields keep their defaults.
  if (!info.found) {
    return info;
  }
  info.hwnd = Text(values, "hwnd");
  info.visible = Number(values, "visible") == 1;
  info.style = static_cast<std::uint32_t>(Number(values, "style"));
  info.exStyle = static_cast<std::uint32_t>(Number(values, "exstyle"));
  info.left = Signed(values, "left");
  info.top = Signed(values, "top");
  info.right = Signed(values, "right");
  info.bottom = Signed(values, "bottom");
  info.clientWidth = Signed(values, "client_width");
  info.clientHeight = Signed(values, "client_height");
  info.clientLeft = Signed(values, "client_left");
  info.clientTop = Signed(values, "client_top");
  info.title = Text(values, "title");
  info.owner = Text(values, "owner");
  info.taskbar = Number(values, "taskbar") == 1;
  info.keepAbove = (info.exStyle & kWsExTopMost) != 0;
  info.layered = Number(values, "layered") == 1;
  info.layeredKey = static_cast<std::uint32_t>(Number(values, "layered_key"));
  info.layeredFlags = static_cast<std::uint32_t>(Number(values, "layered_flags"));
  return info;
}

ToolTexts Probe::Tooltips(const std::string& windowClass) {
  const auto values = Ask({"tooltips", windowClass});
  // The answer names the window's own handle in its hwnd line, and that selects the tools.
  return ParseTools(lastOutput_, Text(values, "hwnd"));
}

int Probe::ShownTooltip(const std::string& windowClass) {
  // The map is dropped because lines with the same key overwrite each other in it; the parser
  // needs each line.
  Ask({"tooltips", windowClass});
  return ParseShownTool(lastOutput_);
}

std::optional<GuiCounts> Probe::Gui(const std::string& windowClass) {
  const auto values = Ask({"gui", windowClass});
  // Signed would turn a missing count into 0, which looks like a real count, so both keys must be
  // there.
  if (Number(values, "found") != 1 || values.count("gdi") == 0 || values.count("user") == 0) {
    return std::nullopt;
  }
  return GuiCounts{Signed(values, "gdi"), Signed(values, "user"), Text(values, "source")};
}

std::string ToString(const GuiCounts& counts) {
  std::ostringstream text;
  text << "gdi=" << counts.gdi << " user=" << counts.user << " (" << counts.source << ")";
  return text.str();
}

std::map<std::string, std::string> Probe::Accessible(const std::string& windowClass,
                                                     int controlId) {
  std::vector<std::string> args{"accessible", windowClass};
  if (controlId != 0) {
    args.push_back(std::to_string(controlId));
  }
  return Ask(args);
}

// Compared as text because Number would give 0 both for "0x0" and for a missing result, and so
// take a failed run for success.
bool Probe::Press(const std::string& windowClass, long childId) {
  return Text(Ask({"press", windowClass, std::to_string(childId)}), "result") == "0x0";
}

bool Probe::BroadcastTimeChange() { return Number(Ask({"timechange"}), "sent") == 1; }

bool Probe::Close(const std::string& windowClass) {
  return Number(Ask({"close", windowClass}), "posted") == 1;
}

bool Probe::EndSession(const std::string& windowClass) {
  return Number(Ask({"endsession", windowClass}), "asked") == 1;
}

bool Probe::SetKeyAccess(const std::string& key, const std::string& access) {
  return Number(Ask({"keyaccess", key, access}), "locked") == 1;
}

}  // namespace tavorin::support
