// The clock program under test, as every scenario sees it, whichever build of
// it runs: started on a display of its own, its window found, its face read
// off the screen, its stored settings read, and a pointer to use it with.
// WineClock runs the Windows program under Wine, LinuxClock the Linux one; the
// end-to-end scenarios speak to either through these calls alone.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/child_process.h"
#include "support/face_reader.h"
#include "support/hand.h"
#include "support/image.h"
#include "support/stored_settings.h"
#include "support/x_display.h"
#include "support/xvfb_display.h"

namespace tavorin::support {

// A screen of one monitor, as most tests have it.
inline ScreenLayout OneMonitor() { return {XvfbDisplay::kWidth, XvfbDisplay::kHeight, {}}; }

// The clock window as the program's own window system reports it, placed in X
// coordinates.
struct ClockWindow {
  bool found = false;
  bool visible = false;
  std::string title;
  int left = 0, top = 0;              // the window's top-left corner on the screen
  int clientLeft = 0, clientTop = 0;  // the face's top-left corner on the screen
  int clientWidth = 0, clientHeight = 0;
  bool keepAbove = false;  // in the always-on-top band
  bool taskbar = false;    // has a task-bar entry
};

// What one of the programs cannot show a test; each scenario that needs it is
// skipped by name with the program's reason.
enum class Ability {
  ReadTooltips,  // the texts of the face's tooltips
  TypeKeys,      // keys typed on the display's keyboard reach the focused window
  ShowNotes,     // a problem's note on the screen, in the capture
};

class ClockProgram {
 public:
  // Evidence of a failing run goes to a fresh folder under `artifacts`, named after the test.
  ClockProgram(const std::filesystem::path& artifacts, const std::string& testName);
  virtual ~ClockProgram() = default;
  ClockProgram(const ClockProgram&) = delete;
  ClockProgram& operator=(const ClockProgram&) = delete;

  // "windows" or "linux", for names and messages.
  [[nodiscard]] virtual std::string Name() const = 0;
  // Empty when the program can show `ability` to a test; otherwise why not.
  [[nodiscard]] virtual std::string WhyNot(Ability ability) const = 0;

  // The desktop's scale for the next start, in dots per inch (96 is 100 %), set
  // where the desktop keeps it (Windows' LogPixels; Xft.dpi in the X resources).
  virtual void SetDisplayScale(int dotsPerInch) = 0;
  // Puts `settings` into the program's store before a start, replacing any there.
  virtual void StoreSettings(const StoredSettings& settings) = 0;
  // Starts the clock; `environment` is added to its own (a faked clock, say).
  virtual void StartClock(const std::map<std::string, std::string>& environment) = 0;
  // Starts the program once more beside the running clock: its exit code, or
  // nothing while it still runs after `timeout`.
  virtual std::optional<int> StartAnotherClock(std::chrono::milliseconds timeout) = 0;
  // The clock window as it is now; found=false while there is none.
  virtual ClockWindow FindClockWindow() = 0;
  // The help window as it is now.
  virtual ClockWindow FindHelpWindow() = 0;
  // Whether the help window, shown for the first time, stands where the program
  // leaves it, with no move still to come: the Windows program places it before it
  // shows; the Linux clock may move it once mapped, to centre the frame it got.
  virtual bool HelpWindowFirstPlaced() { return FindHelpWindow().visible; }
  // Closes the help window as its title bar's close box does.
  virtual void CloseHelpWindowByItsCloseBox() = 0;
  // Whether one of the clock's tooltips is on the screen now.
  virtual bool TooltipShown() = 0;
  // The face's tooltip texts by cell (see WhyNot(Ability::ReadTooltips)).
  virtual std::map<int, std::string> Tooltips() = 0;
  // The tooltip text of one cell; nothing when it has none.
  virtual std::optional<std::string> TooltipOf(int cell) = 0;
  // The command line the desktop will run at the next logon for this program;
  // nothing when nothing of it will start.
  virtual std::optional<std::string> LogonCommand() = 0;
  // Signs the user in again, as far as starting programs goes: runs what the desktop
  // runs at logon (the Run keys; the autostart entries), after the clock has ended.
  virtual void SimulateLogon() = 0;
  // Makes a start at logon of the user's own for this program, as users make one: the
  // packaged launcher copied into the autostart folder (Exec=tavorin, found in the
  // session's PATH); a Run value typed by hand, without quotes.
  virtual void MakeOwnLogonEntry() = 0;
  // The start at logon as the desktop keeps it, word for word (the autostart entry's
  // text; the user's Run value); empty when there is none.
  virtual std::string LogonEntryText() = 0;
  // Turns the program's start at logon off in the desktop's own startup settings
  // (Task Manager's switch; the autostart entry's desktop switch), as a user does there.
  virtual void TurnOffInDesktopStartupSettings() = 0;
  // Whether that switch is off now.
  virtual bool TurnedOffInDesktopStartupSettings() = 0;
  // From now on the settings store refuses the clock's writes, as one the user may not
  // write does; true when it does.
  virtual bool RefuseSettingsWrites() = 0;
  // Where the stored place (0, 0) lies on an X screen of `layout`: the Windows program
  // counts from the primary monitor's corner, the Linux one from the screen's.
  [[nodiscard]] virtual ScreenPoint StoreOrigin(const ScreenLayout& layout) const = 0;
  // The command line that starts this build of the program, as a logon entry holds it.
  [[nodiscard]] virtual std::string OwnCommand() const = 0;
  // Whether the clock process has ended within `timeout`.
  virtual bool ClockEnds(std::chrono::milliseconds timeout);
  // "running", "ended with exit code N" or "not started", for failure messages.
  virtual std::string ClockState();
  // The clock process's id; -1 when none was started.
  [[nodiscard]] pid_t ClockPid() const { return clock_ ? clock_->pid() : -1; }
  // The settings the clock has stored; nothing while it has stored none.
  virtual std::optional<StoredSettings> ReadStoredSettings() = 0;
  // The X display the clock shows on, for what only an X server shows.
  virtual XDisplay& x() = 0;
  // The pointer of the desktop the clock shows on.
  virtual Hand& hand() { return x(); }
  // What the screen shows now.
  virtual Image Screenshot() { return x().Screenshot(); }

  // --- Time, as the program lives it: real time for a real program; the simulated
  // desktop's clock, which runs only while a test waits, for the simulated one.
  [[nodiscard]] virtual std::chrono::steady_clock::time_point Now() const {
    return std::chrono::steady_clock::now();
  }
  // Lets `duration` pass.
  virtual void Pass(std::chrono::milliseconds duration);
  // True as soon as `condition()` holds; false when it still does not after `timeout`
  // of the program's time.
  bool Wait(const std::function<bool()>& condition, std::chrono::milliseconds timeout,
            std::chrono::milliseconds interval = std::chrono::milliseconds(100));
  // The monitors its X server lists now.
  [[nodiscard]] virtual std::vector<XMonitor> Monitors() const = 0;
  // A screenshot, kept as evidence should the run fail.
  Image Capture();
  // The face pictures the clock is drawn with.
  virtual const FaceReader& faces() = 0;
  // Leaves evidence for a failed run (screenshots, logs); otherwise drops it.
  virtual void Finish(bool failed);
  [[nodiscard]] const std::filesystem::path& evidence() const { return evidence_; }

  // The face of `window` as the screen shows it now.
  FaceReading ReadClockFace(const ClockWindow& window) {
    return faces().Read(Capture(), {window.clientLeft, window.clientTop});
  }

  // Waits until the clock window is shown and every digit cell shows a glyph,
  // which happens only once start-up has run to its end. Nothing when not in time.
  std::optional<ClockWindow> WaitForClockFace();

 protected:
  // The clock process the test started; the drivers stop it before their display goes.
  std::unique_ptr<ChildProcess> clock_;

 private:
  std::filesystem::path evidence_;
  std::optional<Image> lastCapture_;
};

}  // namespace tavorin::support
