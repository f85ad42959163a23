// The one seam between the clock's own logic and the desktop it runs on.
// Everything the clock needs of a window system goes through this interface;
// each platform lives in a folder of its own under platform/.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tavorin {

// The local wall-clock time, as the system reports it.
struct LocalTime {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31
  int hour = 0;   // 0-23
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

// The clock window's two timers: Timer1 refreshes the face, Timer2 counts the timed hide.
enum class Timer { Timer1, Timer2 };

enum class RegistryRoot { LocalMachine, CurrentUser };

class Platform {
 public:
  Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform() = default;

  // --- The clock window ---------------------------------------------------
  // Pure white becomes see-through and lets pointer input pass.
  virtual void MakeSeeThrough() = 0;
  // Face cell `cell` (0-20) shows the picture of digit glyph `digit` (0-9).
  virtual void SetCellGlyph(int cell, int digit) = 0;
  virtual void SetCellTooltip(int cell, std::string_view text) = 0;
  // Interval in milliseconds; 0 stops the timer.
  virtual void SetTimerInterval(Timer timer, std::uint32_t milliseconds) = 0;
  // Window position in twips (15 per pixel at 96 dots per inch).
  [[nodiscard]] virtual float Left() const = 0;
  [[nodiscard]] virtual float Top() const = 0;
  virtual void SetLeft(float twips) = 0;
  virtual void SetTop(float twips) = 0;
  virtual void ShowClockWindow() = 0;
  virtual void HideClockWindow() = 0;
  // Puts the window into or out of the top-most band; shows it, never activates it.
  virtual void SetTopMostBand(bool topMost) = 0;
  // Ends the process at once; no handler runs after it.
  virtual void End() = 0;

  // --- The help window (created hidden on first use) ----------------------
  virtual void ShowHelpWindow() = 0;
  virtual void HideHelpWindow() = 0;
  // Check box state: 0 clear, 1 ticked. Setting it never raises a click.
  [[nodiscard]] virtual std::int16_t HelpCheckState() = 0;
  virtual void SetHelpCheckState(std::int16_t state) = 0;

  // --- The system ----------------------------------------------------------
  [[nodiscard]] virtual LocalTime Now() const = 0;
  // Full path of the running executable, UTF-8.
  [[nodiscard]] virtual std::string ExecutablePath() const = 0;
  // Per-user settings store: text values by application, section and key.
  [[nodiscard]] virtual std::string GetSetting(std::string_view app, std::string_view section,
                                               std::string_view key,
                                               std::string_view fallback) const = 0;
  virtual void SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                           std::string_view value) = 0;
  // Writes a string value, creating the key; true when the value now holds `data`.
  virtual bool WriteRegistryString(RegistryRoot root, std::string_view keyPath,
                                   std::string_view name, std::string_view data) = 0;
};

}  // namespace tavorin
