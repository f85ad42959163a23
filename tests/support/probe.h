// The client of tavorin_probe.exe: runs it in the test's prefix and reads its key=value answers.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "support/clock_program.h"
#include "support/wine_prefix.h"

namespace tavorin::support {

inline constexpr std::uint32_t kWsVisible = 0x10000000;
inline constexpr std::uint32_t kWsPopup = 0x80000000;
inline constexpr std::uint32_t kWsCaption = 0x00C00000;
inline constexpr std::uint32_t kWsExTopMost = 0x00000008;
inline constexpr std::uint32_t kWsExToolWindow = 0x00000080;
inline constexpr std::uint32_t kWsExLayered = 0x00080000;
inline constexpr std::uint32_t kLwaColorKey = 0x1;

// A top-level window as Windows reports it: the clock program's view, and more.
struct WindowInfo : ClockWindow {
  int count = 0;  // top-level windows of the class, shown or not
  std::string hwnd;
  std::uint32_t style = 0;
  std::uint32_t exStyle = 0;
  int right = 0, bottom = 0;
  std::string owner;
  // No icon here: Wine answers neither WM_GETICON nor GetClassLongPtr(GCLP_HICON)
  // across processes. XDisplay::WindowIcon() reads what Wine hands on to X.
  bool layered = false;
  std::uint32_t layeredKey = 0, layeredFlags = 0;
  std::string raw;  // the probe's whole answer, for failure messages
};

// Tool id (the face cell) to its text, for the tools owned by one window.
using ToolTexts = std::map<int, std::string>;

// GDI and USER object counts of one process.
struct GuiCounts {
  long gdi = -1;
  long user = -1;
  std::string source;  // how the probe got them

  friend bool operator==(const GuiCounts& a, const GuiCounts& b) {
    return a.gdi == b.gdi && a.user == b.user;
  }
};

std::string ToString(const GuiCounts& counts);

class Probe {
 public:
  Probe(WinePrefix& prefix, std::filesystem::path exe) : prefix_(prefix), exe_(std::move(exe)) {}

  WindowInfo Window(const std::string& windowClass);
  // Texts of the tools that the class's window owns; empty when none could be read.
  ToolTexts Tooltips(const std::string& windowClass);
  // The tool whose tip a shown tooltip window of the class's thread shows; -1 when none is shown.
  int ShownTooltip(const std::string& windowClass);
  // The counts of the process owning the class's window; nothing when the probe could not tell.
  std::optional<GuiCounts> Gui(const std::string& windowClass);
  bool BroadcastTimeChange();
  bool Close(const std::string& windowClass);
  // Logs the user off as far as the window of `windowClass` can tell: true when it
  // let the logoff go on.
  bool EndSession(const std::string& windowClass);
  // Gives everyone only `access` ("read", "write" or "full") to the key ("HKCU\..."
  // or "HKLM\..."), created if missing; Wine keeps it while the wineserver runs.
  bool SetKeyAccess(const std::string& key, const std::string& access);

  // The client-area object of the class's window (or of its control `controlId`) as an
  // MSAA client reads it: the probe's key=value answer (accessible_command.h).
  std::map<std::string, std::string> Accessible(const std::string& windowClass, int controlId = 0);
  // Does the default action of child `childId` of the class's window; true when it was done.
  bool Press(const std::string& windowClass, long childId);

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

}  // namespace tavorin::support
