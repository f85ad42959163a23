// The one seam between the clock's own logic and the desktop it runs on, in both
// directions: `Platform` is what a platform must do, `PlatformEvents` is what it
// reports. Everything crosses in the platform's own terms (physical pixels, sets of
// buttons, booleans); the core converts at its edge. A new platform is a folder
// under platform/ that implements `Platform` and calls `PlatformEvents`.
#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/face_layout.h"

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
  int cell = 0;             // its face cell
  PixelRect bounds;         // that cell within the window, physical pixels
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

// The help window's controls that take the focus, and the keys it reports.
enum class HelpTabStop { Box, Close };
// Keys the desktop's own dialog handling leaves to the window (Tab and Space it handles).
enum class HelpKey { Escape, Enter };

// The help window as the core decides it; the platform shows it so, its controls placed
// by pictures/scaled_help.h at the window's display scale.
struct HelpWindowView {
  bool boxChecked = false;
  std::array<HelpTabStop, 2> focusOrder{};  // Tab goes round them in this order
  HelpTabStop defaultButton = {};           // what Enter presses
  HelpTabStop firstFocus = {};              // has the focus whenever the window shows
  // The focus ring shows from the start: a keyboard or assistive user opened the window.
  // Else it shows from the user's first Tab on, as the desktop shows focus to keyboard
  // users (Qt's focus reasons, Windows' keyboard cues).
  bool focusRingShown = false;
};

// What came of claiming to be the one clock of the user session.
enum class OnlyClockClaim {
  Held,           // this clock is the one
  HeldElsewhere,  // another clock holds it
  CannotBeKept,   // no claim can be kept: the clock runs, and a second start would too
};
struct ClaimOutcome {
  OnlyClockClaim claim = OnlyClockClaim::Held;
  std::string reason;  // why it cannot be kept, in a few plain words
};

// What came of asking the clock that holds the claim to come into view.
enum class RevealOutcome {
  Shown,        // it took the request
  NoAnswer,     // it is there but did not take it in time: stopped, hung or starved
  Unreachable,  // nothing of it could be found or reached
};

// Where the note of a problem stands on the desktop, as the core decides it: hung from
// `below` (its top-left corner, or a balloon's stem), or, where the screen has no room
// below, hung up from `above` (its bottom-left corner).
struct ProblemNotePlace {
  PixelPoint below;
  PixelPoint above;
};

// A write to one of the user's stores (the settings, start at logon) that did not
// happen as asked: where, and why in a few plain words. No reason: it went through.
struct StoreProblem {
  std::string place;   // the file or registry key, as the user would look for it
  std::string reason;  // "permission denied", "the disk is full", ...
  [[nodiscard]] bool Happened() const { return !reason.empty(); }
};

// One face cell as the core's face model has it now: the platform draws this, shows
// this tooltip over these bounds, and decides nothing of its own about the face.
struct FaceCellView {
  int cell = 0;      // 0-20
  PixelRect bounds;  // within the window at the window's display scale, physical pixels
  // What it shows: digit glyph `glyph` (0-9), else design picture `design`; a digit cell
  // with neither is white.
  int glyph = -1;
  DesignPicture design = DesignPicture::NoPicture;
  // The part of that picture the cell shows, from the picture's top-left corner, as
  // large as `bounds`: a picture shared by wider cells shows its left part.
  PixelRect pictureArea;
  std::string tooltip;  // empty: none
};

// What a platform reports. The core implements it; the platform calls it on its
// one event thread. The core queues each report and runs it to its end before the
// next, so a platform may report from inside a Platform call (a hide that took the
// pointer): the report runs once the call's handler has ended. Queries (Describe*,
// FaceCellAt) are answered at once.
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
  // The help window's check box was clicked by the user (never by a program write): it
  // turned over, as the core's box does.
  virtual void OnHelpCheckClick() = 0;
  virtual void OnHelpCloseClick() = 0;
  // The help window's title-bar close box.
  virtual void OnHelpCloseBox() = 0;
  // A key in the help window that its desktop leaves to it; what it does is the core's.
  virtual void OnHelpKey(HelpKey key) = 0;
  // The window system took the pointer from the clock window while the core held it
  // (HoldPointer): the release may never come here. May be reported from inside the
  // Platform call that caused it.
  virtual void OnPointerLost() = 0;
  // Monitors were added or removed, a monitor's size or work area changed, or the clock
  // window moved to a display of another scale (DisplayScale).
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
  // The face cell under a point of the clock window (physical pixels from its top-left
  // corner), or -1: the one hit test, for tooltips and assistive clients alike.
  [[nodiscard]] virtual int FaceCellAt(PixelPoint inWindow) const = 0;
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
  // These face cells changed: each is drawn, and its tooltip shown, as described.
  virtual void UpdateFaceCells(const std::vector<FaceCellView>& changed) = 0;
  // The clock window's display scale as the desktop gives it, percent (100: 96 dots
  // per inch), one the pictures are drawn for.
  [[nodiscard]] virtual int DisplayScale() const = 0;
  // Interval in milliseconds; 0 stops the timer.
  virtual void SetTimerInterval(Timer timer, std::uint32_t milliseconds) = 0;
  // The clock window's top-left corner on the desktop, physical pixels.
  [[nodiscard]] virtual PixelPoint WindowPosition() const = 0;
  virtual void MoveWindowTo(PixelPoint topLeft) = 0;
  virtual void ShowClockWindow() = 0;
  virtual void HideClockWindow() = 0;
  // Puts the window into or out of the top-most band; shows it, never activates it.
  virtual void SetTopMostBand(bool topMost) = 0;
  // While held, the pointer's moves and releases come to the clock window even off it,
  // until it is let go (a press lasts from its first button down to its last button up).
  virtual void HoldPointer(bool hold) = 0;
  // The desktop moves the clock window with the pointer from now until the left button
  // comes up, by its own rules (edge resistance, snapping), as it moves a window by its
  // title bar: it alone knows where its pointer and windows are mid-move. The platform
  // reports the places it gives as OnWindowPlaced and the move's end as the left
  // button's release. False: the core moves the window itself, where the desktop offers
  // no such move or its pointer places are true mid-move (a flick that ends before a
  // window manager takes the pointer is followed to its end).
  [[nodiscard]] virtual bool MoveWindowWithPointer() = 0;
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

  // --- The help window (created on its first show) ------------------------
  // Shows it as `view` says (its box's state included: setting it is never reported as
  // a click), activated; the first time centred on the screen, its frame included.
  virtual void ShowHelpWindow(const HelpWindowView& view) = 0;
  virtual void HideHelpWindow() = 0;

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
  // lives; the words for an outcome are the core's.
  [[nodiscard]] virtual ClaimOutcome ClaimOnlyClock() = 0;
  // Asks the clock that holds the claim to come into view (OnRevealRequested there),
  // waiting at most `patience` for it.
  [[nodiscard]] virtual RevealOutcome RevealRunningClock(std::chrono::milliseconds patience) = 0;

  // --- Problems the user must hear of --------------------------------------
  // When and in which words is the core's to decide; the platform only reports and shows.
  // Makes the values written (WriteSetting) since the last call last; what kept them
  // out of the store, if anything.
  [[nodiscard]] virtual StoreProblem CommitSettings() = 0;
  // What kept the last SetStartAtLogon from doing what it was asked, if anything: an
  // entry the desktop refused to take, or a program path its launchers cannot start.
  [[nodiscard]] virtual StoreProblem LogonProblem() const = 0;
  // Shows `message` in a small note of the clock's own at `place`; it never takes the
  // focus or holds up the clock; one that comes while another shows is added below it.
  virtual void ShowProblem(std::string_view message, ProblemNotePlace place) = 0;
};

}  // namespace tavorin
