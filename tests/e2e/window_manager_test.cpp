// The Linux clock under the window managers Linux desktops use, and under
// compositors that draw shadows: what depends on the window manager (the keep-above
// band as the screen shows it, no frame, no task-bar entry, the stored place, the help
// window's centre) and what a compositor draws around the face.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

// A colour the greyscale face never shows.
constexpr support::Rgb kCoverColour{255, 0, 0};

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
  ::testing::AssertionResult CoverGoesInFrontOfTheClock(CoverWindow& cover, const char* when) {
    cover.Activate();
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
  ExpectTooltip(kTopMostCell, kTipTopMost);
  EXPECT_TRUE(CoverGoesInFrontOfTheClock(cover, "keep-above turned off"));

  cover.Unmap();  // the clock is below it now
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
  EXPECT_TRUE(CoverGoesInFrontOfTheClock(cover, "keep-above turned off after a timed hide"));
}

// The stored place holds even where another window already stands; the clock has
// no frame and no task-bar entry.
TEST_P(WindowManagerTest, ClockIsAFramelessStripAtTheStoredPlaceEvenWhenCovered) {
  CoverWindow cover(clock_->view(), Rect{0, 0, 500, 200}, kCoverColour);
  cover.Map();
  ASSERT_NO_FATAL_FAILURE(Start({{"Left", "0"},
                                 {"Top", "0"},
                                 {"AmerEuro", "True"},
                                 {"TopMost", "True"},
                                 {"Startup", "False"},
                                 {"ShowAbout", "0"}}));
  const ClockWindow clock = clock_->FindClockWindow();
  EXPECT_EQ(clock.clientLeft, 0);
  EXPECT_EQ(clock.clientTop, 0);
  EXPECT_FALSE(clock.taskbar);

  Display* view = clock_->view();
  const Window client = support::ClientNamed(view, std::string(kClockTitle));
  const std::optional<Rect> frame = support::VisibleFrame(view, client);
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(frame->x, 0);
  EXPECT_EQ(frame->y, 0);
  EXPECT_EQ(frame->width, kClockClientWidth) << "a frame around the clock";
  EXPECT_EQ(frame->height, kClockClientHeight) << "a frame around the clock";

  XSizeHints hints{};
  long supplied = 0;
  ASSERT_NE(XGetWMNormalHints(view, client, &hints, &supplied), 0);
  EXPECT_EQ(hints.flags & (USPosition | PPosition), USPosition | PPosition);
}

// The help window's frame, title bar and borders included, stands in the middle of
// the screen.
TEST_P(WindowManagerTest, HelpWindowFrameIsCentred) {
  ASSERT_NO_FATAL_FAILURE(Start({}));  // a first start opens it
  EXPECT_TRUE(WaitUntil([&] { return clock_->HelpFrameCentred(); }, kEffectTimeout)) << [&] {
    const std::optional<Rect> frame = clock_->HelpFrame();
    return frame ? "help frame at " + std::to_string(frame->x) + "," + std::to_string(frame->y) +
                       " " + std::to_string(frame->width) + "x" + std::to_string(frame->height)
                 : std::string("no help window shows");
  }();
}

INSTANTIATE_TEST_SUITE_P(LinuxClock, WindowManagerTest,
                         ::testing::Values("openbox", "xfwm4", "xfwm4-compositing", "icewm",
                                           "fluxbox", "metacity"),
                         [](const auto& info) { return NamePart(info.param); });

// Compositors that draw shadows draw none around the face: what lies around it, in
// the window's rectangle and beyond, is the desktop behind.
class ShadowTest : public ::testing::TestWithParam<support::LinuxDesktop> {};

TEST_P(ShadowTest, NothingDarkensTheDesktopAroundTheFace) {
  const std::unique_ptr<support::LinuxClock> clock = MakeClock(GetParam());
  if (!clock) {
    GTEST_SKIP() << "the Linux clock is not part of this build";
  }
  clock->StoreSettings({{"Left", "3000"},
                        {"Top", "3000"},
                        {"AmerEuro", "True"},
                        {"TopMost", "True"},
                        {"Startup", "False"},
                        {"ShowAbout", "0"}});
  clock->StartClock({});
  const std::optional<ClockWindow> window = clock->WaitForClockFace();
  ASSERT_TRUE(window.has_value()) << "the clock is " << clock->ClockState();
  ParkPointer(*clock);
  const ScreenPoint face{window->clientLeft, window->clientTop};
  // Left of and above the face, in the window's see-through rest right of and below
  // it, and past the window's rectangle, where shadows fall.
  const ScreenPoint around[] = {
      {face.x - 8, face.y + 20},
      {face.x + 150, face.y - 8},
      {face.x + kClockClientWidth - 20, face.y + 20},
      {face.x + 150, face.y + kClockClientHeight - 10},
      {face.x + kClockClientWidth + 8, face.y + 40},
      {face.x + 150, face.y + kClockClientHeight + 8},
  };
  std::string differs;
  const bool clear = WaitUntil(
      [&] {
        const support::Image screen = clock->Capture();
        // Far from the clock, clear of any panel along the screen's edges.
        const support::Rgb desktop = screen.At(screen.width * 3 / 4, screen.height / 2);
        for (const ScreenPoint point : around) {
          const support::Rgb shown = screen.At(point.x, point.y);
          if (shown != desktop) {
            differs = std::to_string(point.x) + "," + std::to_string(point.y) + " shows " +
                      std::to_string(shown.r) + "," + std::to_string(shown.g) + "," +
                      std::to_string(shown.b) + ", the desktop " + std::to_string(desktop.r) + "," +
                      std::to_string(desktop.g) + "," + std::to_string(desktop.b);
            return false;
          }
        }
        return true;
      },
      kEffectTimeout);
  EXPECT_TRUE(clear) << differs;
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
