// What assistive technology meets of the clock, read and worked as a screen reader
// does: the clock window named by the face it shows, the seven hot spots as push
// buttons over their cells whose action does what a click does, and the help window's
// picture, box and Close named. One table of cases for every program that has an
// assistive client here (an AccessibleReader); the effects are judged as the other
// scenarios judge them, by the screen, the window system and the stored settings.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <atspi/atspi-constants.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "core/face_layout.h"
#include "core/help_layout.h"
#include "harness/logon_words.h"
#include "harness/pointer_gestures.h"
#include "harness/program_checks.h"
#include "harness/program_under_test.h"
#include "pictures/scaled_face.h"
#include "support/accessibility_bus.h"
#include "support/linux_clock.h"
#include "support/wait.h"
#include "support/wine_clock.h"

namespace tavorin::e2e {
namespace {

using support::ClockWindow;
using support::DateOrder;
using support::kEffectTimeout;
using support::kStartTimeout;
using support::kTickTimeout;
using support::Rect;
using support::StoredSettings;
using support::WaitUntil;

// The focus ring's colour, on both programs' faces and help windows.
constexpr support::Rgb kRing{0, 84, 196};

// --- What an assistive client reads, whichever accessibility API it speaks ------------------

struct SeenButton {
  std::string name;
  bool pushButton = false;
  bool checkBox = false;      // a toggle: check box (AT-SPI), check button (MSAA)
  std::optional<Rect> place;  // on the test's X screen
  bool pressable = false;     // it has a default action
};

struct SeenClockWindow {
  bool found = false;
  std::string name;
  std::optional<Rect> place;
  std::vector<SeenButton> buttons;  // in the client's order
};

struct SeenHelpWindow {
  bool found = false;
  bool dialog = false;      // its role
  std::string title;        // its name
  std::string description;  // its own, for a keyboard user
  std::string pictureText;  // the picture's name: its text alternative
  std::string boxName;      // the check box's
  std::string closeName;    // the push button's
};

// One of the clock's buttons as an event told of it: its place among the seven
// (1-based, as the client numbers them), what the client read of it on hearing it.
struct HeardButton {
  int index = 0;
  std::string name;
  bool checked = false;
  bool focused = false;
};

// What the clock window said by itself, unasked, since the client began to listen.
struct Announced {
  int nameChanges = 0;
  std::vector<std::string> names;  // the window's names as each change told them
  bool hidden = false;             // that it went out of sight
  bool returned = false;           // that it came back after
  std::vector<HeardButton> focus;  // a button took the focus
  std::vector<HeardButton> state;  // a button's state changed (a toggle turned)
};

// Where the keyboard focus is, as the client sees the foreground.
enum class FocusOn { WorkWindow, Clock, Elsewhere };

// One program's assistive client, as a screen reader uses it.
class AccessibleReader {
 public:
  AccessibleReader() = default;
  virtual ~AccessibleReader() = default;
  AccessibleReader(const AccessibleReader&) = delete;
  AccessibleReader& operator=(const AccessibleReader&) = delete;

  virtual SeenClockWindow ReadClockWindow() = 0;
  virtual SeenHelpWindow ReadHelpWindow() = 0;
  // Does the default action of the clock's button called `name` now; false when no
  // button has that name, or it has no action, or the program refused.
  virtual bool DoAction(const std::string& name) = 0;
  // From now on, hears what the clock window announces, as a running screen reader does.
  virtual void Listen() = 0;
  virtual Announced HeardFromClockWindow() = 0;
  // Why this client cannot listen; empty when it can.
  [[nodiscard]] virtual std::string WhyNotListening() const { return {}; }
  // Why this client hears no hiding and no return; empty when it does.
  [[nodiscard]] virtual std::string WhyHidingUnheard() const { return {}; }

  // The window the user works in, opened with the focus, as before the keyboard route;
  // it listens too (Listen()). False when it did not get the focus.
  virtual bool OpenWorkWindow() { return false; }
  virtual FocusOn Focus() { return FocusOn::Elsewhere; }
  // Why this client cannot hold the focus in a window of its own; empty when it can.
  [[nodiscard]] virtual std::string WhyNoWorkWindow() const = 0;
};

// The Linux clock through AT-SPI, on the test's own accessibility bus.
class AtSpiReader final : public AccessibleReader {
 public:
  explicit AtSpiReader(support::AccessibilityBus& bus) : bus_(bus) {}

  SeenClockWindow ReadClockWindow() override {
    SeenClockWindow seen;
    const auto window = ClockWindowObject();
    if (!window) {
      return seen;
    }
    const support::AccessibleFacts facts = bus_.Facts(*window);
    seen = {true, facts.name, facts.extents, {}};
    for (const support::AccessibleObject& child : bus_.Children(*window)) {
      const support::AccessibleFacts button = bus_.Facts(child);
      seen.buttons.push_back({button.name, button.role == ATSPI_ROLE_PUSH_BUTTON,
                              button.role == ATSPI_ROLE_CHECK_BOX, button.extents,
                              !button.actions.empty()});
    }
    return seen;
  }

  SeenHelpWindow ReadHelpWindow() override {
    SeenHelpWindow seen;
    const auto window = TopLevel([](const support::AccessibleFacts& facts) {
      return facts.name == kHelpTitle && facts.showing;
    });
    if (!window) {
      return seen;
    }
    const support::AccessibleFacts facts = bus_.Facts(*window);
    seen.found = true;
    seen.dialog = facts.role == ATSPI_ROLE_DIALOG;
    seen.title = facts.name;
    seen.description = facts.description;
    for (const support::AccessibleObject& child : bus_.Children(*window)) {
      const support::AccessibleFacts facts = bus_.Facts(child);
      switch (facts.role) {
        case ATSPI_ROLE_IMAGE:
          seen.pictureText = facts.name;
          break;
        case ATSPI_ROLE_CHECK_BOX:
          seen.boxName = facts.name;
          break;
        case ATSPI_ROLE_PUSH_BUTTON:
          seen.closeName = facts.name;
          break;
        default:
          break;
      }
    }
    return seen;
  }

  bool DoAction(const std::string& name) override {
    const auto window = ClockWindowObject();
    if (!window) {
      return false;
    }
    for (const support::AccessibleObject& child : bus_.Children(*window)) {
      // Asked even of a button that lists no action: the program must refuse it.
      if (bus_.Facts(child).name == name) {
        return bus_.DoAction(child, 0);
      }
    }
    return false;
  }

  void Listen() override {
    listened_ = ClockWindowObject();
    if (listened_) {
      bus_.ListenToObjectEvents();
    }
  }

  Announced HeardFromClockWindow() override {
    Announced announced;
    for (const support::HeardEvent& event : bus_.Heard()) {
      if (!listened_ || event.object.bus != listened_->bus ||
          event.object.path != listened_->path) {
        continue;
      }
      if (event.kind == "PropertyChange" && event.detail == "accessible-name") {
        ++announced.nameChanges;
      }
      if (event.kind == "StateChanged" && event.detail == "showing") {
        (event.value == 0 ? announced.hidden : announced.returned) = true;
      }
    }
    return announced;
  }

  [[nodiscard]] std::string WhyNoWorkWindow() const override {
    return "the route, the keys and the focus given back are proven with Orca itself, under a "
           "window manager (screen_reader_test.cpp)";
  }

 private:
  // The clock's window: the top-level window that is not the help window (Qt's bridge
  // gives a window the role "frame").
  std::optional<support::AccessibleObject> ClockWindowObject() {
    return TopLevel([](const support::AccessibleFacts& facts) {
      return facts.role == ATSPI_ROLE_FRAME && facts.name != kHelpTitle;
    });
  }

  // The first top-level window of a program on the bus that `matches`.
  template <typename Matches>
  std::optional<support::AccessibleObject> TopLevel(Matches matches) {
    for (const support::AccessibleObject& program : bus_.Programs()) {
      for (const support::AccessibleObject& window : bus_.Children(program)) {
        if (matches(bus_.Facts(window))) {
          return window;
        }
      }
    }
    return std::nullopt;
  }

  support::AccessibilityBus& bus_;
  std::optional<support::AccessibleObject> listened_;
};

// The Windows clock through Microsoft Active Accessibility: tavorin_probe.exe, in the
// clock's prefix, asks the clock window's IAccessible across processes.
class MsaaReader final : public AccessibleReader {
 public:
  explicit MsaaReader(support::WineClock& clock) : clock_(clock) {}

  SeenClockWindow ReadClockWindow() override {
    SeenClockWindow seen;
    const Answer answer = clock_.probe().Accessible(support::kClockClass);
    if (Get(answer, "result") != "0x0") {
      return seen;
    }
    seen = {true, Get(answer, "name"), Place(Get(answer, "location")), {}};
    const int children = std::atoi(Get(answer, "children").c_str());
    for (int id = 1; id <= children; ++id) {
      const std::string child = "child." + std::to_string(id) + ".";
      seen.buttons.push_back({Get(answer, child + "name"),
                              Get(answer, child + "role") == std::to_string(kPushButtonRole),
                              Get(answer, child + "role") == std::to_string(kCheckButtonRole),
                              Place(Get(answer, child + "location")),
                              !Get(answer, child + "action").empty()});
    }
    return seen;
  }

  SeenHelpWindow ReadHelpWindow() override {
    SeenHelpWindow seen;
    if (!clock_.probe().Window(support::kAboutClass).visible) {
      return seen;
    }
    seen.found = true;
    const Answer window = clock_.probe().Accessible(support::kAboutClass);
    seen.dialog = Get(window, "role") == std::to_string(kDialogRole);
    seen.title = Get(window, "name");
    seen.description = Get(window, "description");
    seen.pictureText = NameIfRole(kPictureId, kGraphicRole);
    seen.boxName = NameIfRole(kBoxId, kCheckButtonRole);
    seen.closeName = NameIfRole(kCloseId, kPushButtonRole);
    return seen;
  }

  bool DoAction(const std::string& name) override {
    const SeenClockWindow seen = ReadClockWindow();
    for (std::size_t index = 0; index < seen.buttons.size(); ++index) {
      // Asked even of a button that lists no action: the program must refuse it.
      if (seen.buttons[index].name == name) {
        return clock_.probe().Press(support::kClockClass, static_cast<long>(index) + 1);
      }
    }
    return false;
  }

  // The probe's listener: a window of its own with the focus, and a WinEvent hook out of
  // context, across processes, as a screen reader's.
  void Listen() override {
    if (!listener_) {
      OpenWorkWindow();
    }
  }

  bool OpenWorkWindow() override {
    listened_ = clock_.evidence() / "winevents.log";
    listener_ = std::make_unique<support::ChildProcess>(
        clock_.wine().Start({clock_.paths().probe.string(), "listen", "300"}, listened_));
    return WaitUntil([&] { return Focus() == FocusOn::WorkWindow; }, kStartTimeout);
  }

  FocusOn Focus() override {
    std::string last;
    for (const std::string& line : ListenerLines()) {
      if (line.rfind("foreground=", 0) == 0) {
        last = line.substr(11);
      }
    }
    return last == "holder"               ? FocusOn::WorkWindow
           : last == support::kClockClass ? FocusOn::Clock
                                          : FocusOn::Elsewhere;
  }

  Announced HeardFromClockWindow() override {
    Announced announced;
    for (const std::string& line : ListenerLines()) {
      const Answer event = Fields(line);
      if (Get(event, "class") != support::kClockClass) {
        continue;
      }
      const std::string kind = Get(event, "event");
      const int object = std::atoi(Get(event, "object").c_str());
      const int child = std::atoi(Get(event, "child").c_str());
      const long state = std::strtol(Get(event, "state").c_str(), nullptr, 16);
      const HeardButton button{child, Get(event, "name"), (state & kCheckedState) != 0,
                               (state & kFocusedState) != 0};
      if (object == kWindowObject && child == 0) {
        announced.hidden = announced.hidden || kind == "hide";
        announced.returned = announced.returned || (announced.hidden && kind == "show");
      } else if (object == kClientObject && child == 0 && kind == "name") {
        ++announced.nameChanges;
        announced.names.push_back(button.name);
      } else if (object == kClientObject && kind == "focus") {
        announced.focus.push_back(button);
      } else if (object == kClientObject && kind == "state") {
        announced.state.push_back(button);
      }
    }
    return announced;
  }

  [[nodiscard]] std::string WhyNoWorkWindow() const override { return {}; }
  [[nodiscard]] std::string WhyHidingUnheard() const override {
    return "Wine 8 sends no EVENT_OBJECT_HIDE or EVENT_OBJECT_SHOW for ShowWindow, for any "
           "window (tests/e2e/probe/wine_limits.cpp)";
  }

  ~MsaaReader() override {
    if (listener_) {
      listener_->Stop();
      // What an assistive client heard, in the test's log whether it passed or not (the
      // tooltips' own events left out).
      std::printf("WinEvents heard:\n");
      for (const std::string& line : ListenerLines()) {
        if (line.find("class=tooltips_class32") == std::string::npos) {
          std::printf("  %s\n", line.c_str());
        }
      }
    }
  }

 private:
  using Answer = std::map<std::string, std::string>;
  // MSAA's roles (oleacc.h) and the help window's control ids.
  static constexpr int kPushButtonRole = 43, kCheckButtonRole = 44, kGraphicRole = 40,
                       kDialogRole = 18;
  static constexpr int kCloseId = 1, kBoxId = 101, kPictureId = 103;
  // OBJID_WINDOW, OBJID_CLIENT; STATE_SYSTEM_CHECKED, STATE_SYSTEM_FOCUSED.
  static constexpr int kWindowObject = 0, kClientObject = -4;
  static constexpr long kCheckedState = 0x10, kFocusedState = 0x4;

  // What the listener has written so far, line by line.
  std::vector<std::string> ListenerLines() const {
    std::vector<std::string> lines;
    std::ifstream in(listened_);
    std::string line;
    while (std::getline(in, line)) {
      lines.push_back(line);
    }
    return lines;
  }

  // "event=focus class=C object=-4 child=1 role=43 state=0x100004 name=Hide For 10 Seconds":
  // the name, last, takes the rest of the line.
  static Answer Fields(const std::string& line) {
    Answer fields;
    std::size_t at = 0;
    while (at < line.size()) {
      const std::size_t equals = line.find('=', at);
      if (equals == std::string::npos) {
        break;
      }
      const std::string key = line.substr(at, equals - at);
      const std::size_t end = key == "name" ? line.size() : line.find(' ', equals);
      fields[key] =
          line.substr(equals + 1, (end == std::string::npos ? line.size() : end) - equals - 1);
      at = end == std::string::npos ? line.size() : end + 1;
    }
    return fields;
  }

  static std::string Get(const Answer& answer, const std::string& key) {
    const auto found = answer.find(key);
    return found == answer.end() ? std::string() : found->second;
  }

  // "left,top,width,height" in Windows' coordinates, on the X screen.
  std::optional<Rect> Place(const std::string& location) const {
    Rect place;
    if (std::sscanf(location.c_str(), "%d,%d,%d,%d", &place.x, &place.y, &place.width,
                    &place.height) != 4) {
      return std::nullopt;
    }
    const support::ScreenPoint origin = clock_.WindowsOrigin();
    place.x += origin.x;
    place.y += origin.y;
    return place;
  }

  std::string NameIfRole(int controlId, int role) {
    const Answer answer = clock_.probe().Accessible(support::kAboutClass, controlId);
    return Get(answer, "role") == std::to_string(role) ? Get(answer, "name")
                                                       : "<role " + Get(answer, "role") + ">";
  }

  support::WineClock& clock_;
  std::filesystem::path listened_;
  std::unique_ptr<support::ChildProcess> listener_;
};

// Each program's assistive client; nothing for a program that has none here yet.
std::unique_ptr<AccessibleReader> MakeReader(Build build, support::ClockProgram& program) {
  switch (build) {
    case Build::Linux:
      return std::make_unique<AtSpiReader>(
          dynamic_cast<support::LinuxClock&>(program).accessibility());
    case Build::Windows:
      return std::make_unique<MsaaReader>(dynamic_cast<support::WineClock&>(program));
    case Build::Simulated:
      break;  // not a row of this table: the unit tests ask the core itself
  }
  return nullptr;
}

// --- The cases ---------------------------------------------------------------------------------

const StoredSettings kQuiet{{"Left", "1500"},    {"Top", "1500"},      {"AmerEuro", "True"},
                            {"TopMost", "True"}, {"Startup", "False"}, {"ShowAbout", "0"}};

StoredSettings With(StoredSettings settings, const StoredSettings& changes) {
  for (const auto& [key, value] : changes) {
    settings[key] = value;
  }
  return settings;
}

// The face as a screen reader says it: the face reader's "hh:mm:ss ff/ff/yyyy" as the time,
// then the date with the month named, in the face's order ("14:05:09, 18 December 2026" or
// "14:05:09, December 18, 2026"). Unread cells stay as the face reader gives them.
std::string Spoken(const std::string& faceText, DateOrder order) {
  static constexpr std::array<const char*, 12> kMonths{
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  if (faceText.size() != 19 || faceText.find('?') != std::string::npos) {
    return faceText;
  }
  const int first = std::stoi(faceText.substr(9, 2));
  const int second = std::stoi(faceText.substr(12, 2));
  const int month = order == DateOrder::MonthFirst ? first : second;
  const std::string day = std::to_string(order == DateOrder::MonthFirst ? second : first);
  if (month < 1 || month > 12) {
    return faceText;
  }
  const std::string name = kMonths[static_cast<std::size_t>(month - 1)];
  const std::string year = faceText.substr(15, 4);
  return faceText.substr(0, 8) + ", " +
         (order == DateOrder::MonthFirst ? name + " " + day + ", " + year
                                         : day + " " + name + " " + year);
}

// Whether `name` ("hh:mm:ss, date") is a time after `before` and before `after`, all
// three on the same date as written.
bool ShownBetween(const std::string& before, const std::string& name, const std::string& after) {
  const auto date = [](const std::string& text) {
    const auto comma = text.find(',');
    return comma == std::string::npos ? std::string() : text.substr(comma);
  };
  const auto time = [](const std::string& text) { return text.substr(0, text.find(',')); };
  // Two-digit, zero-padded fields: the text orders as the time does.
  return !date(name).empty() && date(name) == date(before) && date(name) == date(after) &&
         time(before) < time(name) && time(name) < time(after) && time(name).size() == 8;
}

class AssistiveTest;
struct Case {
  const char* name;
  void (*run)(AssistiveTest& test);
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class AssistiveTest : public ProgramTest<Case> {
 public:
  AccessibleReader& reader() { return *reader_; }

  // Stores `stored` and starts the clock at the desktop's scale `dotsPerInch`; a fatal
  // failure when its window and buttons do not come up on the accessibility bus.
  void Start(const StoredSettings& stored, int dotsPerInch = 96) {
    program().SetDisplayScale(dotsPerInch);
    program().StoreSettings(stored);
    program().StartClock({});
    ASSERT_TRUE(WaitUntil(
        [&] {
          window_ = program().FindClockWindow();
          return window_.visible && reader().ReadClockWindow().buttons.size() == 7;
        },
        kStartTimeout))
        << "no clock window with seven buttons on the accessibility bus; the clock is "
        << program().ClockState();
  }

  ClockWindow Clock() { return program().FindClockWindow(); }
  const ClockWindow& StartedWindow() const { return window_; }

  std::string Stored(const std::string& key) {
    const auto stored = program().ReadStoredSettings();
    return stored && stored->count(key) != 0 ? stored->at(key) : "<missing>";
  }

  // The name the clock's button at `index` (left to right) has now.
  std::string ButtonName(std::size_t index) {
    const SeenClockWindow seen = reader().ReadClockWindow();
    return index < seen.buttons.size() ? seen.buttons[index].name : "<none>";
  }

  // Whether the window's name and the face read off the screen agree: a name read
  // before the screenshot and one after it, equal, so no second turned between.
  // The name, read between two readings of the face, is a face shown meanwhile: one
  // of the two, or a second between them on the same date. Reading a name takes a
  // Wine program's start on the Windows side, which on a busy machine outlasts a tick.
  ::testing::AssertionResult NameIsTheFace() {
    const DateOrder order =
        Stored("AmerEuro") == "False" ? DateOrder::DayFirst : DateOrder::MonthFirst;
    std::string before, name, after;
    if (WaitUntil(
            [&] {
              before = Spoken(program().ReadClockFace(Clock()).Text(), order);
              name = reader().ReadClockWindow().name;
              after = Spoken(program().ReadClockFace(Clock()).Text(), order);
              return name == before || name == after || ShownBetween(before, name, after);
            },
            kTickTimeout)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "named \"" << name << "\", the face showed \"" << before
                                         << "\" before and \"" << after << "\" after";
  }

  // Presses a key on the display's keyboard, as the user does.
  void Key(unsigned long keysym, bool shifted = false) { program().x().TapKey(keysym, shifted); }

  // Whether the screen shows the focus ring round face cell `cell`: its blue at the
  // cell's top-left corner and down its right edge, on the face's own pixels.
  bool RingOn(int cell) {
    const ClockWindow clock = Clock();
    const pictures::CellSpan span = pictures::ScaledCellByIndex(cell, pictures::kDesignScale);
    const support::Image screen = program().Screenshot();
    return screen.At(clock.clientLeft + span.left, clock.clientTop) == kRing &&
           screen.At(clock.clientLeft + span.left + span.width - 1, clock.clientTop + 20) == kRing;
  }

  // Whether the help window shows the ring at `x`, `y` of its client area (design pixels:
  // the display is at 100 %).
  bool HelpShowsRingAt(int x, int y) {
    const ClockWindow help = program().FindHelpWindow();
    return program().Screenshot().At(help.clientLeft + x, help.clientTop + y) == kRing;
  }

  // Whether the last button the client heard take the focus is the `index`-th (1-based),
  // named `name`, focused, checked or not as `checked` says.
  ::testing::AssertionResult FocusHeardOn(int index, const std::string& name,
                                          std::optional<bool> checked = std::nullopt) {
    HeardButton last;
    if (WaitUntil(
            [&] {
              const Announced heard = reader().HeardFromClockWindow();
              last = heard.focus.empty() ? HeardButton{} : heard.focus.back();
              return last.index == index && last.name == name && last.focused &&
                     (!checked || last.checked == *checked);
            },
            kEffectTimeout)) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "last focus heard on button " << last.index << " \"" << last.name
           << "\" focused=" << last.focused << " checked=" << last.checked;
  }

  // Whether a state change of the `index`-th button was heard, after `before` of them,
  // that left it checked as `checked` says.
  ::testing::AssertionResult StateHeardOn(int index, std::size_t before, bool checked) {
    std::vector<HeardButton> heard;
    if (WaitUntil(
            [&] {
              heard = reader().HeardFromClockWindow().state;
              return heard.size() > before && heard.back().index == index &&
                     heard.back().checked == checked;
            },
            kEffectTimeout)) {
      return ::testing::AssertionSuccess();
    }
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << "state changes heard after the first " << before << ":";
    for (std::size_t i = before; i < heard.size(); ++i) {
      failure << " button " << heard[i].index << " checked=" << heard[i].checked << ";";
    }
    return failure;
  }

  const LogonWords& Words() const {
    return std::get<Build>(GetParam()) == Build::Windows ? kWindowsWords : kLinuxWords;
  }

 protected:
  void SetUp() override {
    ProgramTest<Case>::SetUp();
    if (!IsSkipped()) {
      reader_ = MakeReader(std::get<Build>(GetParam()), program());
      ASSERT_NE(reader_, nullptr) << "no assistive client for this program";
    }
  }

  void TearDown() override {
    reader_.reset();  // while the program's evidence, the reader's transcript, is still there
    ProgramTest<Case>::TearDown();
  }

 private:
  std::unique_ptr<AccessibleReader> reader_;
  ClockWindow window_;
};

TEST_P(AssistiveTest, Run) { std::get<Case>(GetParam()).run(*this); }

// The buttons left to right, with their names at the start (top-most on, nothing at logon).
constexpr int kButtonCells[] = {kHideCell, kRunAtLogonCell, kTopMostCell, kMoveCell,
                                kSwapCell, kHelpCell,       kExitCell};
constexpr std::size_t kRunAtLogonButton = 1, kTopMostButton = 2;

std::vector<std::string> StartNames(const LogonWords& words) {
  std::vector<std::string> names;
  for (const int cell : kButtonCells) {
    // The toggles are named by their setting; the rest by their tooltips.
    names.emplace_back(cell == kRunAtLogonCell ? words.tip
                       : cell == kTopMostCell  ? "Always On Top"
                                               : CellByIndex(cell).tooltip);
  }
  return names;
}

void WindowIsNamedByTheFaceItShowsAndKeepsItsTitle(AssistiveTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  EXPECT_TRUE(t.NameIsTheFace());
  // Asked anew each time: the name moves on with the face.
  const std::string first = t.reader().ReadClockWindow().name;
  EXPECT_TRUE(WaitUntil([&] { return t.reader().ReadClockWindow().name != first; }, kTickTimeout))
      << "still named " << first;
  const ClockWindow clock = t.Clock();
  EXPECT_EQ(clock.title, "Form1");
  const std::optional<Rect> place = t.reader().ReadClockWindow().place;
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(place->x, clock.clientLeft);
  EXPECT_EQ(place->y, clock.clientTop);
}

// The name turns with every second, yet the window announces none of it: a screen
// reader would read the time out every second. Its hiding and its return ten seconds
// later are announced, which shows the client hears this window.
void WindowAnnouncesItsHideAndReturnButNoneOfItsNamesChanges(AssistiveTest& t) {
  if (const std::string why = t.reader().WhyNotListening(); !why.empty()) {
    GTEST_SKIP() << t.program().Name() << ": " << why;
  }
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  t.reader().Listen();
  std::string name = t.reader().ReadClockWindow().name;
  for (int turn = 1; turn <= 2; ++turn) {
    ASSERT_TRUE(WaitUntil(
        [&] {
          const std::string now = t.reader().ReadClockWindow().name;
          return now != name ? (name = now, true) : false;
        },
        kTickTimeout))
        << "the name stayed " << name;
  }
  ASSERT_TRUE(t.reader().DoAction(std::string(CellByIndex(kHideCell).tooltip)));
  Announced announced;
  if (const std::string why = t.reader().WhyHidingUnheard(); !why.empty()) {
    // Heard through the seconds of the hide and the return all the same: no name change.
    std::printf("not asked of %s: %s\n", t.program().Name().c_str(), why.c_str());
    EXPECT_TRUE(WaitUntil([&] { return !t.Clock().visible; }, kEffectTimeout));
    EXPECT_TRUE(WaitUntil([&] { return t.Clock().visible; }, std::chrono::seconds(25)));
    EXPECT_EQ(t.reader().HeardFromClockWindow().nameChanges, 0);
    return;
  }
  EXPECT_TRUE(WaitUntil([&] { return (announced = t.reader().HeardFromClockWindow()).hidden; },
                        kEffectTimeout))
      << "the hiding was not heard";
  EXPECT_TRUE(WaitUntil([&] { return (announced = t.reader().HeardFromClockWindow()).returned; },
                        std::chrono::seconds(25)))
      << "the return was not heard";
  EXPECT_EQ(announced.nameChanges, 0);
}

// Seven push buttons, the hot spots' tips as their names, each over its cell as the
// face is drawn at the desktop's scale; Move's has no action, the digits are none.
void ButtonsAtTheScale(AssistiveTest& t, int dotsPerInch, int percent) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet, dotsPerInch));
  const pictures::Scale scale(percent);
  const ClockWindow clock = t.StartedWindow();
  const SeenClockWindow seen = t.reader().ReadClockWindow();
  const std::vector<std::string> names = StartNames(t.Words());
  ASSERT_EQ(seen.buttons.size(), std::size(kButtonCells));
  for (std::size_t i = 0; i < seen.buttons.size(); ++i) {
    const SeenButton& button = seen.buttons[i];
    const pictures::CellSpan span = pictures::ScaledCellByIndex(kButtonCells[i], scale);
    SCOPED_TRACE("button " + std::to_string(i) + " on cell " + std::to_string(kButtonCells[i]));
    EXPECT_EQ(button.name, names[i]);
    const bool toggle = kButtonCells[i] == kRunAtLogonCell || kButtonCells[i] == kTopMostCell;
    EXPECT_EQ(button.pushButton, !toggle);
    EXPECT_EQ(button.checkBox, toggle);
    EXPECT_EQ(button.pressable, kButtonCells[i] != kMoveCell);
    ASSERT_TRUE(button.place.has_value());
    EXPECT_EQ(button.place->x, clock.clientLeft + span.left);
    EXPECT_EQ(button.place->y, clock.clientTop);
    EXPECT_EQ(button.place->width, span.width);
    EXPECT_EQ(button.place->height, pictures::ScaledFaceHeight(scale));
  }
}

void SevenButtonsOverTheirCellsAt96Dpi(AssistiveTest& t) { ButtonsAtTheScale(t, 96, 100); }
void SevenButtonsOverTheirCellsAt192Dpi(AssistiveTest& t) { ButtonsAtTheScale(t, 192, 200); }

// --- Each button's action, judged as a click's effect is judged --------------------------------

void HideButtonHidesTheClock(AssistiveTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  EXPECT_TRUE(t.reader().DoAction(std::string(CellByIndex(kHideCell).tooltip)));
  EXPECT_TRUE(WaitUntil([&] { return !t.Clock().visible; }, kEffectTimeout));
  EXPECT_TRUE(t.program().FindClockWindow().found);
}

void RunAtLogonButtonSwitchesTheLogonEntryAndKeepsItsName(AssistiveTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  const std::string own = t.program().OwnCommand();
  ASSERT_TRUE(t.reader().DoAction(std::string(t.Words().tip)));
  EXPECT_TRUE(WaitUntil([&] { return t.program().LogonCommand() == own; }, kEffectTimeout));
  EXPECT_TRUE(WaitUntil([&] { return t.Stored("Startup") == "True"; }, kEffectTimeout));
  EXPECT_EQ(t.ButtonName(kRunAtLogonButton), t.Words().tip);

  ASSERT_TRUE(t.reader().DoAction(std::string(t.Words().tip)));
  EXPECT_TRUE(WaitUntil([&] { return !t.program().LogonCommand().has_value(); }, kEffectTimeout));
  EXPECT_TRUE(WaitUntil([&] { return t.Stored("Startup") == "False"; }, kEffectTimeout));
  EXPECT_EQ(t.ButtonName(kRunAtLogonButton), t.Words().tip);
}

void TopMostButtonTakesTheClockOutOfTheBandAndKeepsItsName(AssistiveTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  ASSERT_TRUE(t.Clock().keepAbove);
  ASSERT_TRUE(t.reader().DoAction("Always On Top"));
  EXPECT_TRUE(WaitUntil([&] { return !t.Clock().keepAbove; }, kEffectTimeout));
  EXPECT_TRUE(WaitUntil([&] { return t.Stored("TopMost") == "False"; }, kEffectTimeout));
  EXPECT_EQ(t.ButtonName(kTopMostButton), "Always On Top");

  ASSERT_TRUE(t.reader().DoAction("Always On Top"));
  EXPECT_TRUE(WaitUntil([&] { return t.Clock().keepAbove; }, kEffectTimeout));
  EXPECT_TRUE(WaitUntil([&] { return t.Stored("TopMost") == "True"; }, kEffectTimeout));
}

void SwapButtonSwapsTheStoredOrderTheFaceAndTheName(AssistiveTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  ASSERT_TRUE(t.reader().DoAction(std::string(CellByIndex(kSwapCell).tooltip)));
  EXPECT_TRUE(WaitUntil([&] { return t.Stored("AmerEuro") == "False"; }, kEffectTimeout));
  EXPECT_TRUE(FaceShowsTheTime(t.program(), t.Clock(), DateOrder::DayFirst));
  EXPECT_TRUE(t.NameIsTheFace());
}

void HelpButtonShowsTheHelpWindow(AssistiveTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  ASSERT_FALSE(t.program().FindHelpWindow().visible);
  ASSERT_TRUE(t.reader().DoAction(std::string(CellByIndex(kHelpCell).tooltip)));
  EXPECT_TRUE(WaitUntil([&] { return t.program().FindHelpWindow().visible; }, kEffectTimeout));
}

void ExitButtonEndsTheClock(AssistiveTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  // Its answer may not leave before the process ends: the ending is the proof.
  t.reader().DoAction(std::string(CellByIndex(kExitCell).tooltip));
  EXPECT_TRUE(t.program().ClockEnds(kEffectTimeout));
}

void MoveButtonHasNoAction(AssistiveTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  // A value the clock never writes: a press of Move, as a click's release does, would save.
  t.program().StoreSettings(With(kQuiet, {{"Left", "12345"}}));
  EXPECT_FALSE(t.reader().DoAction(std::string(CellByIndex(kMoveCell).tooltip)));
  EXPECT_FALSE(WaitUntil([&] { return t.Stored("Left") != "12345"; }, std::chrono::seconds(2)))
      << "stored Left " << t.Stored("Left");
  EXPECT_EQ(t.Clock().clientLeft, t.StartedWindow().clientLeft);
}

// --- The help window -------------------------------------------------------------------------

void HelpWindowNamesItsPictureBoxAndClose(AssistiveTest& t) {
  ASSERT_NO_FATAL_FAILURE(t.Start({}));  // a first start opens it
  SeenHelpWindow help;
  ASSERT_TRUE(
      WaitUntil([&] { return (help = t.reader().ReadHelpWindow()).found; }, kEffectTimeout));
  const auto& caption = t.Words().caption;
  EXPECT_EQ(help.pictureText,
            "The clock's face and what each part of it does. Left end cap: Hide For 10 "
            "Seconds. First colon: " +
                std::string(caption[0]) + " " + std::string(caption[1]) +
                ". Second colon: Always On Top Or Not. Gap between time and date: Move. "
                "First slash: Swap Day and Month. Second slash: Show Help. Right end cap: Exit.");
  EXPECT_EQ(help.boxName, "Show Help On Start Up");
  EXPECT_EQ(help.closeName, "Close");
  // A dialog, titled, described for someone who reaches the clock from the keyboard.
  EXPECT_TRUE(help.dialog);
  EXPECT_EQ(help.title, kHelpTitle);
  EXPECT_EQ(help.description.rfind("Tavorin shows the time and the date. To reach it from the "
                                   "keyboard, start Tavorin again",
                                   0),
            0u)
      << help.description;
  EXPECT_NE(help.description.find("Escape goes back to the window you were in."),
            std::string::npos);
  EXPECT_NE(help.description.find("Help opens this window. Exit ends Tavorin."), std::string::npos);
}

// --- The keyboard route, with real keys through the X server ------------------------------------

// Another window holds the focus; the clock started again takes it, shows its ring, and
// Tab, Shift+Tab, the arrows, Home and End walk the buttons, each heard as it takes the
// focus; Enter presses, its change heard; Escape gives the focus back. Taken again, the
// focus lands where it was; Space presses.
void KeyboardRouteWorksTheButtonsAndGivesTheFocusBack(AssistiveTest& t) {
  if (const std::string why = t.reader().WhyNoWorkWindow(); !why.empty()) {
    GTEST_SKIP() << t.program().Name() << ": " << why;
  }
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  ASSERT_TRUE(t.reader().OpenWorkWindow()) << "the work window did not get the focus";
  EXPECT_FALSE(t.RingOn(kHideCell));
  const std::vector<std::string> names = StartNames(t.Words());

  ASSERT_EQ(t.program().StartAnotherClock(kStartTimeout), 0);
  ASSERT_TRUE(WaitUntil([&] { return t.reader().Focus() == FocusOn::Clock; }, kEffectTimeout))
      << "the clock did not take the focus";
  EXPECT_TRUE(t.FocusHeardOn(1, names[0]));
  EXPECT_TRUE(WaitUntil([&] { return t.RingOn(kHideCell); }, kEffectTimeout));

  t.Key(XK_Tab);
  EXPECT_TRUE(t.FocusHeardOn(2, names[1], false));
  t.Key(XK_Tab);
  EXPECT_TRUE(t.FocusHeardOn(3, names[2], true));
  EXPECT_TRUE(WaitUntil([&] { return t.RingOn(kTopMostCell); }, kEffectTimeout));
  EXPECT_FALSE(t.RingOn(kHideCell));
  t.Key(XK_Right);
  EXPECT_TRUE(t.FocusHeardOn(4, names[3]));
  t.Key(XK_Right);
  EXPECT_TRUE(t.FocusHeardOn(5, names[4]));

  const int namesBefore = t.reader().HeardFromClockWindow().nameChanges;
  t.Key(XK_Return);
  EXPECT_TRUE(WaitUntil([&] { return t.Stored("AmerEuro") == "False"; }, kEffectTimeout));
  Announced heard;
  EXPECT_TRUE(WaitUntil(
      [&] { return (heard = t.reader().HeardFromClockWindow()).nameChanges > namesBefore; },
      kEffectTimeout))
      << "the swap was not heard";
  if (!heard.names.empty()) {
    // The new date as the client reads it on hearing the change: the day first.
    EXPECT_TRUE(std::regex_search(heard.names.back(),
                                  std::regex(R"(^\d\d:\d\d:\d\d, \d{1,2} [A-Z][a-z]+ \d{4}$)")))
        << heard.names.back();
  }
  EXPECT_TRUE(t.NameIsTheFace());

  t.Key(XK_Tab, true);
  EXPECT_TRUE(t.FocusHeardOn(4, names[3]));
  t.Key(XK_Left);
  EXPECT_TRUE(t.FocusHeardOn(3, names[2], true));
  t.Key(XK_End);
  EXPECT_TRUE(t.FocusHeardOn(7, names[6]));
  t.Key(XK_Home);
  EXPECT_TRUE(t.FocusHeardOn(1, names[0]));
  t.Key(XK_Right);
  EXPECT_TRUE(t.FocusHeardOn(2, names[1]));

  t.Key(XK_Escape);
  EXPECT_TRUE(WaitUntil([&] { return t.reader().Focus() == FocusOn::WorkWindow; }, kEffectTimeout))
      << "the focus did not go back to the work window";
  EXPECT_TRUE(WaitUntil([&] { return !t.RingOn(kRunAtLogonCell); }, kEffectTimeout));
  EXPECT_FALSE(t.program().ClockEnds(std::chrono::milliseconds(500)));

  // Taken again: where the focus was. The band's change comes last: under Wine outside its
  // virtual desktop, the clock's first SetWindowPos while active remakes its X window
  // and the focus goes (tests/e2e/probe/wine_limits.cpp shows it without the clock).
  ASSERT_EQ(t.program().StartAnotherClock(kStartTimeout), 0);
  ASSERT_TRUE(WaitUntil([&] { return t.reader().Focus() == FocusOn::Clock; }, kEffectTimeout));
  EXPECT_TRUE(t.FocusHeardOn(2, names[1]));
  EXPECT_TRUE(WaitUntil([&] { return t.RingOn(kRunAtLogonCell); }, kEffectTimeout));
  t.Key(XK_Right);
  EXPECT_TRUE(t.FocusHeardOn(3, names[2], true));
  const std::size_t states = t.reader().HeardFromClockWindow().state.size();
  t.Key(XK_space);
  EXPECT_TRUE(WaitUntil([&] { return t.Stored("TopMost") == "False"; }, kEffectTimeout));
  EXPECT_TRUE(WaitUntil([&] { return !t.Clock().keepAbove; }, kEffectTimeout));
  EXPECT_TRUE(t.StateHeardOn(3, states, false));
}

// A click on the face changes a toggle as a key does, and is heard the same way; the
// focus stays in the work window.
void AClickOnAToggleIsHeardAndLeavesTheFocus(AssistiveTest& t) {
  if (const std::string why = t.reader().WhyNoWorkWindow(); !why.empty()) {
    GTEST_SKIP() << t.program().Name() << ": " << why;
  }
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  ASSERT_TRUE(t.reader().OpenWorkWindow()) << "the work window did not get the focus";
  const ClockWindow clock = t.Clock();
  ClickCell(t.program(), {clock.clientLeft, clock.clientTop}, kTopMostCell);
  EXPECT_TRUE(WaitUntil([&] { return t.Stored("TopMost") == "False"; }, kEffectTimeout));
  EXPECT_TRUE(t.StateHeardOn(3, 0, false));
  EXPECT_EQ(t.reader().Focus(), FocusOn::WorkWindow);
  EXPECT_TRUE(t.reader().HeardFromClockWindow().focus.empty()) << "a click took the focus";
}

// Help from the keyboard route: its ring on Close at once, then on the box after Tab;
// Space there turns the box over.
void HelpFromTheRouteShowsItsFocusRing(AssistiveTest& t) {
  if (const std::string why = t.reader().WhyNoWorkWindow(); !why.empty()) {
    GTEST_SKIP() << t.program().Name() << ": " << why;
  }
  ASSERT_NO_FATAL_FAILURE(t.Start(kQuiet));
  ASSERT_TRUE(t.reader().OpenWorkWindow()) << "the work window did not get the focus";
  ASSERT_EQ(t.program().StartAnotherClock(kStartTimeout), 0);
  ASSERT_TRUE(WaitUntil([&] { return t.reader().Focus() == FocusOn::Clock; }, kEffectTimeout));
  t.Key(XK_End);
  t.Key(XK_Left);
  EXPECT_TRUE(t.FocusHeardOn(6, std::string(CellByIndex(kHelpCell).tooltip)));
  t.Key(XK_space);
  ASSERT_TRUE(WaitUntil([&] { return t.program().FindHelpWindow().visible; }, kEffectTimeout));
  // Left of Close's middle, above the box's: each ring where the other's is not.
  const auto ringOnClose = [&] {
    return t.HelpShowsRingAt(kHelpClosePlace.left - 2,
                             kHelpClosePlace.top + kHelpClosePlace.height / 2);
  };
  const auto ringOnBox = [&] {
    return t.HelpShowsRingAt(kHelpBoxPlace.left + kHelpBoxPlace.width / 2, kHelpBoxPlace.top - 2);
  };
  EXPECT_TRUE(WaitUntil(ringOnClose, kEffectTimeout)) << "no ring round Close";
  EXPECT_FALSE(ringOnBox());
  t.Key(XK_Tab);
  EXPECT_TRUE(WaitUntil(ringOnBox, kEffectTimeout)) << "no ring round the box";
  EXPECT_FALSE(ringOnClose());
  t.Key(XK_space);
  EXPECT_TRUE(WaitUntil([&] { return t.Stored("ShowAbout") == "1"; }, kEffectTimeout));
}

const Case kCases[] = {
    {"WindowIsNamedByTheFaceItShowsAndKeepsItsTitle",
     WindowIsNamedByTheFaceItShowsAndKeepsItsTitle},
    {"WindowAnnouncesItsHideAndReturnButNoneOfItsNamesChanges",
     WindowAnnouncesItsHideAndReturnButNoneOfItsNamesChanges},
    {"SevenButtonsOverTheirCellsAt96Dpi", SevenButtonsOverTheirCellsAt96Dpi},
    {"SevenButtonsOverTheirCellsAt192Dpi", SevenButtonsOverTheirCellsAt192Dpi},
    {"HideButtonHidesTheClock", HideButtonHidesTheClock},
    {"RunAtLogonButtonSwitchesTheLogonEntryAndKeepsItsName",
     RunAtLogonButtonSwitchesTheLogonEntryAndKeepsItsName},
    {"TopMostButtonTakesTheClockOutOfTheBandAndKeepsItsName",
     TopMostButtonTakesTheClockOutOfTheBandAndKeepsItsName},
    {"SwapButtonSwapsTheStoredOrderTheFaceAndTheName",
     SwapButtonSwapsTheStoredOrderTheFaceAndTheName},
    {"HelpButtonShowsTheHelpWindow", HelpButtonShowsTheHelpWindow},
    {"ExitButtonEndsTheClock", ExitButtonEndsTheClock},
    {"MoveButtonHasNoAction", MoveButtonHasNoAction},
    {"HelpWindowNamesItsPictureBoxAndClose", HelpWindowNamesItsPictureBoxAndClose},
    {"KeyboardRouteWorksTheButtonsAndGivesTheFocusBack",
     KeyboardRouteWorksTheButtonsAndGivesTheFocusBack},
    {"AClickOnAToggleIsHeardAndLeavesTheFocus", AClickOnAToggleIsHeardAndLeavesTheFocus},
    {"HelpFromTheRouteShowsItsFocusRing", HelpFromTheRouteShowsItsFocusRing},
};

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Build, Case>>& info) {
  return std::string(BuildName(std::get<Build>(info.param))) + "_" +
         std::get<Case>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(ProgramsWithAReader, AssistiveTest,
                         ::testing::Combine(::testing::ValuesIn(kBuiltPrograms),
                                            ::testing::ValuesIn(kCases)),
                         CaseName);

}  // namespace
}  // namespace tavorin::e2e
