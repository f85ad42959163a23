// The one seam between the clock's own logic and the desktop it runs on, in both
// directions: `Platform` is what a platform must do, `PlatformEvents` is what it
// reports. Everything crosses in the platform's own terms (physical pixels, sets of
// buttons, booleans); the core converts at its edge. A new platform is a folder
// under platform/ that implements `Platform` and calls `PlatformEvents`.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The clock window's two timers: one refreshes the face, one counts the timed hide.
enum class Timer { FaceTick, TimedHide };

// The pointer buttons held (on a move) or changed (on a press or release).
struct PointerButtons {
  bool left = false;
  bool right = false;
  bool middle = false;
};

// A point in physical pixels.
struct PixelPoint {
  int x = 0;
  int y = 0;
};

// One pointer button.
enum class PointerButton { Left, Right, Middle };

// Where the pointer is, physical pixels: within the clock window (from its top-left
// corner) and on the desktop (in the coordinates of the window position). The desktop
// place is the one to trust while the window moves under the pointer.
struct PointerPlace {
  PixelPoint inWindow;
  PixelPoint onScreen;
};

// A rectangle in physical pixels; right and bottom lie just outside it.
struct PixelRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
};

// One monitor of the desktop: all of it, and the part that task bars leave free.
struct Monitor {
  PixelRect bounds;
  PixelRect workArea;
};

// What the desktop will really do at the next logon, as the platform finds it.
enum class LogonStart {
  Off,            // nothing of ours starts
  On,             // the clock starts
  BlockedByUser,  // our entry is on, but the user's own switch on the desktop keeps it off
};

// Start at logon in the desktop's own words, as its users know them from its settings.
// The platform supplies them; the core picks the one that fits the moment.
struct DesktopWords {
  std::string_view runAtLogon;         // the first colon's tip while nothing starts at logon
  std::string_view runAtLogonBlocked;  // its tip while the desktop's own switch holds it off
  std::array<std::string_view, 2> logonCaption;  // the help picture's caption, line by line
};

// What assistive technology (a screen reader, a switch device) is told about the
// clock window: the face read as text, and each hot spot as a push button. The core
// writes it; the platform answers an assistive client's questions with it.
struct AccessibleButton {
  int cell = 0;             // its face cell: its place on screen is CellBounds(cell)
  std::string name;         // what it is called: a toggle by its setting, others by their tooltip
  bool pressable = false;   // its default action does what a left click does
  std::string description;  // a toggle's tooltip, which says what its press does now
  bool toggle = false;      // a toggle button: always on top, start at logon
  bool checked = false;     // a toggle's setting is on
  bool focused = false;     // it holds the keyboard focus
};

// Told to assistive technology unasked, when the user acts (never at a tick): a toggle's
// new state, the face's new date order, the clock going out of sight and coming back.
struct AccessibleNews {
  enum class Kind { Toggled, DateOrderSwapped, Hidden, Shown };
  Kind kind = Kind::Toggled;
  int cell = -1;     // the toggle's face cell (Toggled)
  std::string text;  // what a screen reader says: the new reading, the hide or return
};

// The keys the clock face answers while it has the keyboard focus, named by the platform
// from its desktop's key events; what each does is the core's (clock_window/face_keyboard.h).
enum class FaceKey { Tab, ShiftTab, Left, Right, Up, Down, Home, End, Space, Enter, Escape };

struct AccessibleClockWindow {
  std::string name;  // the time and date as the face shows them, in the face's order
  std::vector<AccessibleButton> buttons;  // left to right across the face
};

struct AccessibleHelpWindow {
  std::string pictureText;  // the help picture's text alternative
  std::string description;  // the window's: the clock's buttons, as the keyboard reaches them
  std::string boxName;      // the show-at-start check box
  std::string closeName;    // the Close button
};

// A write to one of the user's stores (the settings, start at logon) that did not
// happen as asked: where, and why in a few plain words. No reason: it went through.
struct StoreProblem {
  std::string place;   // the file or registry key, as the user would look for it
  std::string reason;  // "permission denied", "the disk is full", ...
  [[nodiscard]] bool Happened() const { return !reason.empty(); }
};

// What a platform reports. The core implements it; the platform calls it on its
// one event thread, each call to its end before the next.
class PlatformEvents {
 public:
  PlatformEvents() = default;
  PlatformEvents(const PlatformEvents&) = delete;
  PlatformEvents& operator=(const PlatformEvents&) = delete;

  // The clock window exists, hidden; nothing has been shown yet.
  virtual void OnClockLoad() = 0;
  virtual void OnTimerTick(Timer timer) = 0;
  // The wall clock jumped, the time zone changed, or the machine woke up.
  virtual void OnTimeChanged() = 0;
  // The window system asks the clock to close (Alt+F4, logoff, another program).
  virtual void OnClockCloseRequested() = 0;
  // The pointer over the clock window, as the desktop gives it: which button went down
  // or up, the buttons held on a move, and where. Which cell owns it, a second press,
  // the drag and a lost press are the core's to decide.
  virtual void OnPointerPress(PointerButton button, PointerPlace at) = 0;
  virtual void OnPointerMove(PointerButtons held, PointerPlace at) = 0;
  virtual void OnPointerRelease(PointerButton button, PointerPlace at) = 0;
  // The help window's check box was clicked by the user (never by a program write).
  virtual void OnHelpCheckClick() = 0;
  virtual void OnHelpCloseClick() = 0;
  // The help window's title-bar close box (or Esc).
  virtual void OnHelpCloseBox() = 0;
  // The window system took the pointer from the clock window while the core held it
  // (HoldPointer): the release may never come here. Reported after the call that
  // caused it has returned, never from inside a Platform call.
  virtual void OnPointerLost() = 0;
  // Monitors were added or removed, or a monitor's size or work area changed.
  virtual void OnDisplayChanged() = 0;
  // Another start of the program, in the same user session, asks this clock to come
  // into view.
  virtual void OnRevealRequested() = 0;
  // The desktop put the clock window somewhere else than it was last asked to go (a
  // window manager that places windows by its own rules, or keeps them on screen):
  // WindowPosition() says where it stands now.
  virtual void OnWindowPlaced() = 0;

  // --- Assistive technology ------------------------------------------------
  // Asked only when an assistive client asks, answered from what the windows show at
  // that moment. The face's name changes every second: a platform announces no change
  // by itself, so a screen reader is not flooded.
  [[nodiscard]] virtual AccessibleClockWindow DescribeClockWindow() const = 0;
  [[nodiscard]] virtual AccessibleHelpWindow DescribeHelpWindow() const = 0;
  // An assistive client did the default action of the button on face cell `cell`.
  virtual void OnAccessibleAction(int cell) = 0;

  // --- The keyboard route --------------------------------------------------
  // A key pressed while the clock window has the keyboard focus.
  virtual void OnFaceKey(FaceKey key) = 0;
  // The clock window lost the keyboard focus to another window (a click there, Alt+Tab,
  // the clock hiding); the platform has already made it take no focus again.
  virtual void OnKeyboardFocusLost() = 0;

 protected:
  ~PlatformEvents() = default;
};

// What a platform must do. Each call runs on the event thread.
class Platform {
 public:
  Platform() = default;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;
  virtual ~Platform() = default;

  // --- The clock window ---------------------------------------------------
  // Pure white becomes see-through and lets pointer input pass.
  virtual void MakeSeeThrough() = 0;
  // Face cell `cell` (0-13) shows the picture of digit glyph `digit` (0-9).
  virtual void SetCellGlyph(int cell, int digit) = 0;
  virtual void SetCellTooltip(int cell, std::string_view text) = 0;
  // Interval in milliseconds; 0 stops the timer.
  virtual void SetTimerInterval(Timer timer, std::uint32_t milliseconds) = 0;
  // The clock window's top-left corner on the desktop, physical pixels.
  [[nodiscard]] virtual PixelPoint WindowPosition() const = 0;
  virtual void MoveWindowTo(PixelPoint topLeft) = 0;
  virtual void ShowClockWindow() = 0;
  virtual void HideClockWindow() = 0;
  // Puts the window into or out of the top-most band; shows it, never activates it.
  virtual void SetTopMostBand(bool topMost) = 0;
  // Face cell `cell` (0-20) within the window at the window's current display scale,
  // physical pixels.
  [[nodiscard]] virtual PixelRect CellBounds(int cell) const = 0;
  // While held, the pointer's moves and releases come to the clock window even off it,
  // until it is let go (a press lasts from its first button down to its last button up).
  virtual void HoldPointer(bool hold) = 0;
  // The desktop's monitors, in the same coordinates as the window position; empty
  // when the platform cannot tell.
  [[nodiscard]] virtual std::vector<Monitor> Monitors() const = 0;
  // Ends the process at once; no handler runs after it.
  virtual void End() = 0;
  // The clock window takes the keyboard focus, for a user who asked for it (a second
  // start); the window it takes it from is kept. A pointer never gives the focus.
  virtual void TakeKeyboardFocus() = 0;
  // Gives the focus back to the window that had it before TakeKeyboardFocus; from then on
  // the clock window takes no focus again.
  virtual void GiveKeyboardFocusBack() = 0;
  // Draws the focus ring on face cell `cell` (-1: none) and tells assistive technology
  // that its hot spot holds the focus.
  virtual void ShowKeyboardFocus(int cell) = 0;
  // Tells assistive technology, unasked, what the user's action changed.
  virtual void Announce(const AccessibleNews& news) = 0;

  // --- The help window (created hidden on first use) ----------------------
  virtual void ShowHelpWindow() = 0;
  virtual void HideHelpWindow() = 0;
  [[nodiscard]] virtual bool HelpChecked() const = 0;
  // Never reported as a click; the core decides whether a write counts as one.
  virtual void SetHelpChecked(bool checked) = 0;

  // --- The system ----------------------------------------------------------
  [[nodiscard]] virtual LocalTime Now() const = 0;
  // Full path of the running executable as installed, UTF-8: the path it was started
  // by, which still names the program after a package replaced its file.
  [[nodiscard]] virtual std::string ExecutablePath() const = 0;
  // Per-user settings store: text values by key, in the program's own section.
  // Nothing for a value that is missing or cannot be read.
  [[nodiscard]] virtual std::optional<std::string> ReadSetting(std::string_view key) const = 0;
  // Kept until CommitSettings, which makes the values last.
  virtual void WriteSetting(std::string_view key, std::string_view value) = 0;
  // Starts `program` (a full path) at every logon, or stops doing so, through the
  // desktop's own mechanism; reports what the desktop will really do at the next logon.
  virtual LogonStart SetStartAtLogon(bool on, std::string_view program) = 0;
  // What the next logon does for `program` as the desktop's stores hold it now, an
  // entry the user made that starts it included; changes nothing.
  [[nodiscard]] virtual LogonStart StartAtLogon(std::string_view program) const = 0;
  // Start at logon in this desktop's words; the texts live as long as the program.
  [[nodiscard]] virtual DesktopWords Words() const = 0;
  // Claims being the one clock of this user session, for as long as the process
  // lives. False when another clock holds the claim.
  [[nodiscard]] virtual bool ClaimOnlyClock() = 0;
  // Asks the clock that holds the claim to come into view (OnRevealRequested there).
  virtual void RevealRunningClock() = 0;

  // --- Problems the user must hear of --------------------------------------
  // When and in which words is the core's to decide; the platform only reports and shows.
  // Makes the values written (WriteSetting) since the last call last; what kept them
  // out of the store, if anything.
  [[nodiscard]] virtual StoreProblem CommitSettings() = 0;
  // What kept the last SetStartAtLogon from doing what it was asked, if anything: an
  // entry the desktop refused to take, or a program path its launchers cannot start.
  [[nodiscard]] virtual StoreProblem LogonProblem() const = 0;
  // Shows `message` in a small message of the clock's own beside its face; it never
  // takes the focus or holds up the clock; one that comes while another shows is added
  // below it.
  virtual void ShowProblem(std::string_view message) = 0;
};

}  // namespace tavorin
