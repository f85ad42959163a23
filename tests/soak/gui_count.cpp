/*
 * Runs the counter under Wine for one window class and parses the words it prints, yielding counts
 * only when the run succeeded and gave both numbers.
 */
#include "soak/gui_count.h"

#include <sstream>

namespace tavorin::soak {

std::string ToString(const GuiCounts& counts) {
  std::ostringstream text;
  text << "gdi=" << counts.gdi << " user=" << counts.user << " (" << counts.source << ")";
  return text.str();
}

std::optional<GuiCounts> CountGuiObjects(e2e::WinePrefix& prefix,
                                         const std::filesystem::path& counter,
                                         const std::string& windowClass) {
  const e2e::CommandResult result = prefix.Run({counter.string(), windowClass});
  if (result.exitCode != 0) {
    return std::nullopt;
  }
  // One line: "gdi=N user=M source=..."
  GuiCounts counts;
  std::istringstream words(result.output);
  std::string word;
  while (words >> word) {
    // "gdi=42" splits into "gdi" and "42"; a word without an equals sign becomes a key with an
    // empty value.
    const size_t equals = word.find('=');
    const std::string key = word.substr(0, equals);
    const std::string value = equals == std::string::npos ? "" : word.substr(equals + 1);
    if (key == "gdi") {
      counts.gdi = std::stol(value);
    } else if (key == "user") {
      counts.user = std::stol(value);
    } else if (key == "source") {
      counts.source = value;
    }
  }
  // Both counts start at -1, so one that the output never gave is caught here; a missing source is
  // accepted.
  if (counts.gdi < 0 || counts.user < 0) {
    return std::nullopt;
  }
  return counts;
}

}  // namespace tavorin::soak
