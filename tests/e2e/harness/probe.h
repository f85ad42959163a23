// Runs tavorin_probe.exe in the test's prefix and reads its key=value answers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "harness/wine_prefix.h"

namespace tavorin::e2e {

inline constexpr std::uint32_t kWsVisible = 0x10000000;
inline constexpr std::uint32_t kWsPopup = 0x80000000;
inline constexpr std::uint32_t kWsCaption = 0x00C00000;
inline constexpr std::uint32_t kWsExTopMost = 0x00000008;
inline constexpr std::uint32_t kWsExToolWindow = 0x00000080;
inline constexpr std::uint32_t kWsExLayered = 0x00080000;
inline constexpr std::uint32_t kLwaColorKey = 0x1;

struct WindowInfo {
  bool found = false;
  int count = 0;  // top-level windows of the class, shown or not
  std::string hwnd;
  bool visible = false;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  int left = 0, top = 0, right = 0, bottom = 0;
  int clientWidth = 0, clientHeight = 0;
  int clientLeft = 0, clientTop = 0;  // screen position of the client area
  std::string title;
  std::string owner;
  bool taskbar = false;
  // No icon here: Wine answers neither WM_GETICON nor GetClassLongPtr(GCLP_HICON)
  // across processes. XDisplay::WindowIcon() reads what Wine hands on to X.
  bool layered = false;
  std::uint32_t layeredKey = 0, layeredFlags = 0;
  std::string raw;  // the probe's whole answer, for failure messages
};

// Tool id (the face cell) to its text, for the tools owned by one window.
using ToolTexts = std::map<int, std::string>;

class Probe {
 public:
  Probe(WinePrefix& prefix, std::filesystem::path exe) : prefix_(prefix), exe_(std::move(exe)) {}

  WindowInfo Window(const std::string& windowClass);
  // Texts of the tools that the class's window owns; empty when none could be read.
  ToolTexts Tooltips(const std::string& windowClass);
  // The tool whose tip a shown tooltip window of the class's thread shows; -1 when none is shown.
  int ShownTooltip(const std::string& windowClass);
  bool BroadcastTimeChange();
  bool Close(const std::string& windowClass);

  [[nodiscard]] const std::string& lastOutput() const { return lastOutput_; }

 private:
  std::map<std::string, std::string> Ask(const std::vector<std::string>& args);

  WinePrefix& prefix_;
  std::filesystem::path exe_;
  std::string lastOutput_;
};

// key=value lines; a later key replaces an earlier one.
std::map<std::string, std::string> ParseKeyValues(const std::string& text);
// Lines "tool=<id> owner=<hwnd> ... text=<text>" of the tools owned by `owner`.
ToolTexts ParseTools(const std::string& text, const std::string& owner);
// The current tool of the first line "tooltip_window=... visible=1 current=<id>", or -1.
int ParseShownTool(const std::string& text);

}  // namespace tavorin::e2e
