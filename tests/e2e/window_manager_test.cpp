// The Linux clock under the window managers Linux desktops use, on KDE Plasma's and
// GNOME's own (KWin, Mutter, GNOME Shell on X11, and their Wayland sessions with the
// clock through XWayland), and under compositors that draw shadows: what depends on
// the desktop (the keep-above band as the screen shows it, no frame, no task-bar entry,
// the stored place, the help window's centre, the drag, the hide, a click through the
// see-through white) and what a compositor draws around the face.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/face_layout.h"
#include "core/help_layout.h"
#include "harness/configured_paths.h"
#include "harness/pointer_gestures.h"
#include "support/cover_window.h"
#include "support/linux_clock.h"
#include "support/wait.h"
#include "support/xvfb_display.h"
// Xlib's macros last: they would take the names of the headers above.
#include <X11/Xutil.h>

#include "support/x_window_facts.h"

namespace tavorin::e2e {
namespace {

using support::CellCentre;
using support::ClockWindow;
using support::CoverWindow;
using support::kEffectTimeout;
using support::Rect;
using support::ScreenPoint;
using support::StoredSettings;
using support::WaitUntil;
using support::XvfbDisplay;

// The clock at 100,100 (twips), keep-above on, the help window shown at the start.
const StoredSettings kHelpAtStart{{"Left", "1500"},    {"Top", "1500"},      {"AmerEuro", "True"},
                                  {"TopMost", "True"}, {"Startup", "False"}, {"ShowAbout", "1"}};

// The clock at 200,200 (twips), keep-above on, no help window.
const StoredSettings kQuiet{{"Left", "3000"},    {"Top", "3000"},      {"AmerEuro", "True"},
                            {"TopMost", "True"}, {"Startup", "False"}, {"ShowAbout", "0"}};

// A colour the greyscale face never shows.
constexpr support::Rgb kCoverColour{255, 0, 0};
// Where the cover of the keep-above row shows its client area clear of the clock at
// 100,100 (and of the title bar's buttons, whatever the frame).
constexpr ScreenPoint kCoverClearOfTheClock{480, 180};

// The clock on a desktop of its own, named after the test for its evidence; nothing
// when this build has no Linux clock.
std::unique_ptr<support::LinuxClock> MakeClock(const support::LinuxDesktop& desktop) {
  const support::LinuxPaths& paths = ConfiguredLinuxPaths();
  if (paths.exe.empty()) {
    return nullptr;
  }
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::make_unique<support::LinuxClock>(
      std::string(test->test_suite_name()) + "." + test->name(), paths, support::OneMonitor(),
      desktop);
}

// Test names from desktop names.
std::string NamePart(std::string name) {
  for (char& c : name) {
    c = c == '-' ? '_' : c;
  }
  return name;
}

// The screen once two screenshots in a row agree: the desktop has drawn itself (a
// desktop's background, its start-up animation).
support::Image SettledScreen(support::LinuxClock& clock) {
  support::Image last = clock.Capture();
  WaitUntil(
      [&] {
        support::Image now = clock.Capture();
        const bool same = now == last;
        last = std::move(now);
        return same;
      },
      kEffectTimeout, std::chrono::milliseconds(300));
  return last;
}

// Whether what the screen shows around the face at `face` comes back unchanged once
// the clock has ended: left of and above the face, in the window's see-through rest
// right of and below it, and past the window's rectangle, where shadows fall. (Compared
// with the desktop itself, whose background is not of one colour: Mutter's is a
// gradient, and drawn a while after it starts.)
::testing::AssertionResult NothingAroundTheFace(support::LinuxClock& clock, ScreenPoint face) {
  const ScreenPoint around[] = {
      {face.x - 8, face.y + 20},
      {face.x + 150, face.y - 8},
      {face.x + kClockClientWidth - 20, face.y + 20},
      {face.x + 150, face.y + kClockClientHeight - 10},
      {face.x + kClockClientWidth + 8, face.y + 40},
      {face.x + 150, face.y + kClockClientHeight + 8},
  };
  ParkPointer(clock);
  const support::Image shown = SettledScreen(clock);
  clock.x().Click(CellCentre(face, kExitCell), support::XDisplay::kLeftButton);
  ParkPointer(clock);
  if (!clock.ClockEnds(kEffectTimeout)) {
    return ::testing::AssertionFailure() << "the exit cell does not end the clock";
  }
  const support::Image desktop = SettledScreen(clock);
  for (const ScreenPoint point : around) {
    const support::Rgb with = shown.At(point.x, point.y);
    const support::Rgb without = desktop.At(point.x, point.y);
    if (with != without) {
      return ::testing::AssertionFailure()
             << point.x << "," << point.y << " shows " << int{with.r} << "," << int{with.g} << ","
             << int{with.b} << " beside the face, the desktop " << int{without.r} << ","
             << int{without.g} << "," << int{without.b};
    }
  }
  return ::testing::AssertionSuccess();
}

class WindowManagerTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override {
    clock_ = MakeClock({GetParam(), ""});
    if (!clock_) {
      GTEST_SKIP() << "the Linux clock is not part of this build";
    }
  }
  void TearDown() override {
    if (clock_) {
      clock_->Finish(HasFailure());
    }
  }

  void Start(const StoredSettings& stored) {
    clock_->StoreSettings(stored);
    clock_->StartClock({});
    const std::optional<ClockWindow> window = clock_->WaitForClockFace();
    ASSERT_TRUE(window.has_value())
        << "no clock with a readable face; the clock is " << clock_->ClockState();
    face_ = {window->clientLeft, window->clientTop};
  }

  std::string Stored(const std::string& key) {
    const auto stored = clock_->ReadStoredSettings();
    return stored && stored->count(key) != 0 ? stored->at(key) : "<missing>";
  }

  void ClickCell(int cell) { e2e::ClickCell(*clock_, face_, cell); }

  // Whether the screen shows the cover where the face's opaque middle is.
  bool Covered() {
    const support::Image screen = clock_->Capture();
    const ScreenPoint middle = CellCentre(face_, kMoveCell);
    return screen.At(middle.x, middle.y) == kCoverColour;
  }

  // Brings the cover to the front as a user does, and tells whether the clock stays
  // in front of it: once the window manager has restacked, the screen shows one of them.
  // The clock asks for the band right behind its map; the window manager's state
  // says when it has taken the request, and from then on the band must hold.
  ::testing::AssertionResult ClockStaysInFrontOf(CoverWindow& cover, const char* when) {
    if (!WaitUntil([&] { return clock_->FindClockWindow().keepAbove; }, kEffectTimeout)) {
      return ::testing::AssertionFailure()
             << when << ": the window manager never put the clock in the keep-above band";
    }
    cover.Activate();
    if (WaitUntil([&] { return Covered(); }, std::chrono::seconds(2))) {
      return ::testing::AssertionFailure()
             << when << ": a normal window covers the clock; the clock's state says "
             << (clock_->FindClockWindow().keepAbove ? "above" : "not above");
    }
    return ::testing::AssertionSuccess();
  }
  // The user clicks the window they work in, where it lies clear of the clock: it is
  // the active window already, and it comes to the front as a clicked window does.
  ::testing::AssertionResult CoverGoesInFrontOfTheClock(const char* when) {
    clock_->x().Click(kCoverClearOfTheClock, support::XDisplay::kLeftButton);
    ParkPointer(*clock_);
    if (!WaitUntil([&] { return Covered(); }, kEffectTimeout)) {
      return ::testing::AssertionFailure()
             << when << ": the clock stays above a normal window; the clock's state says "
             << (clock_->FindClockWindow().keepAbove ? "above" : "not above");
    }
    return ::testing::AssertionSuccess();
  }

  void ExpectTooltip(int cell, std::string_view text) {
    EXPECT_EQ(clock_->TooltipOf(cell).value_or("<none>"), text) << "tooltip of cell " << cell;
  }

  std::unique_ptr<support::LinuxClock> clock_;
  ScreenPoint face_;
};

// The band the second colon asks for is the band the screen shows, the tooltip and
// the store agreeing: after the help window opens at the start and from the second
// slash, both ways, and after a timed hide.
TEST_P(WindowManagerTest, KeepAboveHoldsBothWaysAfterHelpAndAfterATimedHide) {
  ASSERT_NO_FATAL_FAILURE(Start(kHelpAtStart));
  ASSERT_TRUE(WaitUntil([&] { return clock_->FindHelpWindow().visible; }, kEffectTimeout));
  // Over the clock, clear of the centred help window.
  CoverWindow cover(clock_->view(), Rect{60, 60, 460, 140}, kCoverColour);
  cover.Map();
  EXPECT_TRUE(ClockStaysInFrontOf(cover, "with the help window opened at the start"));

  ClickCell(kTopMostCell);
  EXPECT_TRUE(WaitUntil([&] { return Stored("TopMost") == "False"; }, kEffectTimeout));
  EXPECT_TRUE(CoverGoesInFrontOfTheClock("keep-above turned off"));

  cover.Unmap();  // the clock is below it now
  // Hovered once the screen shows it again: a compositor may still draw the cover a while.
  EXPECT_TRUE(WaitUntil([&] { return !Covered(); }, kEffectTimeout));
  ExpectTooltip(kTopMostCell, kTipTopMost);
  ClickCell(kTopMostCell);
  EXPECT_TRUE(WaitUntil([&] { return Stored("TopMost") == "True"; }, kEffectTimeout));
  ExpectTooltip(kTopMostCell, kTipNotTopMost);
  cover.Map();
  EXPECT_TRUE(ClockStaysInFrontOf(cover, "keep-above turned on again"));

  clock_->CloseHelpWindowByItsCloseBox();
  ASSERT_TRUE(WaitUntil([&] { return !clock_->FindHelpWindow().visible; }, kEffectTimeout));
  ClickCell(kHelpCell);
  ASSERT_TRUE(WaitUntil([&] { return clock_->FindHelpWindow().visible; }, kEffectTimeout));
  EXPECT_TRUE(ClockStaysInFrontOf(cover, "with the help window opened by the second slash"));

  ClickCell(kHideCell);
  ASSERT_TRUE(WaitUntil([&] { return !clock_->FindClockWindow().visible; }, kEffectTimeout));
  // Back, in front of the cover, once it has drawn its face again: a compositor
  // shows a window that maps anew only when it has drawn.
  ASSERT_TRUE(clock_->WaitForClockFace().has_value())
      << "after a timed hide the face does not show; the clock is " << clock_->ClockState();
  EXPECT_TRUE(ClockStaysInFrontOf(cover, "after a timed hide"));
  ClickCell(kTopMostCell);
  EXPECT_TRUE(WaitUntil([&] { return Stored("TopMost") == "False"; }, kEffectTimeout));
  EXPECT_TRUE(CoverGoesInFrontOfTheClock("keep-above turned off after a timed hide"));
}

// The stored place holds even where another window already stands; the clock has
// no frame and no task-bar entry. (The place is clear of GNOME Shell's top bar, which
// keeps every window below it.)
TEST_P(WindowManagerTest, ClockIsAFramelessStripAtTheStoredPlaceEvenWhenCovered) {
  CoverWindow cover(clock_->view(), Rect{60, 60, 500, 200}, kCoverColour);
  cover.Map();
  ASSERT_NO_FATAL_FAILURE(Start(kQuiet));
  const ClockWindow clock = clock_->FindClockWindow();
  EXPECT_EQ(clock.clientLeft, 200);
  EXPECT_EQ(clock.clientTop, 200);
  EXPECT_FALSE(clock.taskbar);

  Display* view = clock_->view();
  const Window client = support::ClientNamed(view, std::string(kClockTitle));
  const std::optional<Rect> frame = support::VisibleFrame(view, client);
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->x, 200);
  EXPECT_EQ(frame->y, 200);
  EXPECT_EQ(frame->width, clock.clientWidth) << "a frame around the clock";
  EXPECT_EQ(frame->height, clock.clientHeight) << "a frame around the clock";

  XSizeHints hints{};
  long supplied = 0;
  ASSERT_NE(XGetWMNormalHints(view, client, &hints, &supplied), 0);
  EXPECT_EQ(hints.flags & (USPosition | PPosition), USPosition | PPosition);
}

// The help window's frame, title bar and borders included, stands in the middle of
// the screen: opened by a first start, and again by the second slash.
TEST_P(WindowManagerTest, HelpWindowFrameIsCentred) {
  const auto where = [&] {
    const std::optional<Rect> frame = clock_->HelpFrame();
    return frame ? "help frame at " + std::to_string(frame->x) + "," + std::to_string(frame->y) +
                       " " + std::to_string(frame->width) + "x" + std::to_string(frame->height)
                 : std::string("no help window shows");
  };
  ASSERT_NO_FATAL_FAILURE(Start({}));  // a first start opens it
  EXPECT_TRUE(WaitUntil([&] { return clock_->HelpFrameCentred(); }, kEffectTimeout))
      << "at the first start: " << where();

  clock_->CloseHelpWindowByItsCloseBox();
  ASSERT_TRUE(WaitUntil([&] { return !clock_->FindHelpWindow().visible; }, kEffectTimeout));
  ClickCell(kHelpCell);
  EXPECT_TRUE(WaitUntil([&] { return clock_->HelpFrameCentred(); }, kEffectTimeout))
      << "from the second slash: " << where();
}

// A drag on the move cell takes the face where the pointer goes, to the screen's edges
// too, and the store says where the window stands once the desktop has placed it.
TEST_P(WindowManagerTest, MoveCellDragsTheFaceToTheEdgesAndTheStoreSaysWhereItStands) {
  ASSERT_NO_FATAL_FAILURE(Start(kQuiet));
  const auto standsWhereStored = [&](ScreenPoint expected, const char* when) {
    ClockWindow clock;
    const bool placed = WaitUntil(
        [&] {
          clock = clock_->FindClockWindow();
          return clock.clientLeft == expected.x && clock.clientTop == expected.y &&
                 Stored("Left") == std::to_string(clock.clientLeft * 15) &&
                 Stored("Top") == std::to_string(clock.clientTop * 15);
        },
        kEffectTimeout);
    EXPECT_TRUE(placed) << when << ": the window stands at " << clock.clientLeft << ","
                        << clock.clientTop << ", the face was dragged to " << expected.x << ","
                        << expected.y << ", the store says " << Stored("Left") << ","
                        << Stored("Top") << " (twips, 15 to a pixel)";
  };
  ScreenPoint from = CellCentre(face_, kMoveCell);
  clock_->x().Drag(from, {from.x + 200, from.y + 150}, support::XDisplay::kLeftButton);
  ParkPointer(*clock_);
  standsWhereStored({face_.x + 200, face_.y + 150}, "dragged across the screen");

  // The face's right and bottom edges onto the screen's, or the panel's where the desktop
  // keeps windows off its panels (icewm's task bar).
  const Rect area = support::WorkArea(clock_->view())
                        .value_or(Rect{0, 0, XvfbDisplay::kWidth, XvfbDisplay::kHeight});
  const ScreenPoint corner{area.x + area.width - kFaceWidth, area.y + area.height - kFaceHeight};
  from = CellCentre({face_.x + 200, face_.y + 150}, kMoveCell);
  clock_->x().Drag(from, {from.x + corner.x - (face_.x + 200), from.y + corner.y - (face_.y + 150)},
                   support::XDisplay::kLeftButton);
  ParkPointer(*clock_);
  standsWhereStored(corner, "dragged into the bottom right corner");
}

// The hide cell takes the clock off the screen for a while; it comes back where it was,
// its face drawn, in the band it was in.
TEST_P(WindowManagerTest, HideCellHidesTheClockAndItComesBackWhereItWas) {
  ASSERT_NO_FATAL_FAILURE(Start(kQuiet));
  ClickCell(kHideCell);
  ASSERT_TRUE(WaitUntil([&] { return !clock_->FindClockWindow().visible; }, kEffectTimeout));
  const std::optional<ClockWindow> back = clock_->WaitForClockFace();
  ASSERT_TRUE(back.has_value()) << "the clock does not come back; it is " << clock_->ClockState();
  EXPECT_EQ(back->clientLeft, face_.x);
  EXPECT_EQ(back->clientTop, face_.y);
  EXPECT_TRUE(back->keepAbove);
}

// The face's white is see-through to the eye and to the pointer: a click there goes to
// the window below.
TEST_P(WindowManagerTest, WhiteLetsTheWindowBelowThroughForSightAndPointer) {
  CoverWindow below(clock_->view(), Rect{60, 60, 460, 140}, kCoverColour);
  below.Map();
  ASSERT_NO_FATAL_FAILURE(Start(kQuiet));
  // The left cap's top-left corner is white in the picture.
  const ScreenPoint white = face_;
  EXPECT_TRUE(WaitUntil([&] { return clock_->Capture().At(white.x, white.y) == kCoverColour; },
                        kEffectTimeout))
      << "the face's white does not show the window below";
  below.Pressed();  // none so far
  clock_->x().Click(white, support::XDisplay::kLeftButton);
  ParkPointer(*clock_);
  EXPECT_TRUE(WaitUntil([&] { return below.Pressed(); }, kEffectTimeout))
      << "a click on the face's white does not reach the window below";
}

// Compositors draw no shadow around the face: what lies around it, in the window's
// rectangle and beyond, is the desktop behind.
TEST_P(WindowManagerTest, NothingDarkensTheDesktopAroundTheFace) {
  ASSERT_NO_FATAL_FAILURE(Start(kQuiet));
  EXPECT_TRUE(NothingAroundTheFace(*clock_, face_));
}

INSTANTIATE_TEST_SUITE_P(LinuxClock, WindowManagerTest,
                         ::testing::Values("openbox", "xfwm4", "xfwm4-compositing", "icewm",
                                           "fluxbox", "metacity"),
                         [](const auto& info) { return NamePart(info.param); });
// KDE's and GNOME's own, which take longer to start: CTest labels them "desktops" too.
INSTANTIATE_TEST_SUITE_P(Desktops, WindowManagerTest,
                         ::testing::Values("kwin-x11", "mutter-x11", "gnome-shell-x11",
                                           "kwin-wayland", "mutter-wayland", "gnome-shell-wayland"),
                         [](const auto& info) { return NamePart(info.param); });

// Compositors that draw shadows draw none around the face: what lies around it, in
// the window's rectangle and beyond, is the desktop behind.
class ShadowTest : public ::testing::TestWithParam<support::LinuxDesktop> {};

TEST_P(ShadowTest, NothingDarkensTheDesktopAroundTheFace) {
  const std::unique_ptr<support::LinuxClock> clock = MakeClock(GetParam());
  if (!clock) {
    GTEST_SKIP() << "the Linux clock is not part of this build";
  }
  clock->StoreSettings(kQuiet);
  clock->StartClock({});
  const std::optional<ClockWindow> window = clock->WaitForClockFace();
  ASSERT_TRUE(window.has_value()) << "the clock is " << clock->ClockState();
  ParkPointer(*clock);
  EXPECT_TRUE(NothingAroundTheFace(*clock, {window->clientLeft, window->clientTop}));
  clock->Finish(HasFailure());
}

INSTANTIATE_TEST_SUITE_P(
    LinuxClock, ShadowTest,
    ::testing::Values(
        support::LinuxDesktop{"openbox", "picom"}, support::LinuxDesktop{"icewm", "picom"},
        support::LinuxDesktop{"openbox", "xcompmgr"}, support::LinuxDesktop{"icewm", "xcompmgr"},
        support::LinuxDesktop{"", "xcompmgr"}, support::LinuxDesktop{"xfwm4-compositing", ""}),
    [](const auto& info) {
      return NamePart((info.param.windowManager.empty() ? "no_wm" : info.param.windowManager) +
                      "_" + (info.param.compositor.empty() ? "own" : info.param.compositor));
    });

}  // namespace
}  // namespace tavorin::e2e
