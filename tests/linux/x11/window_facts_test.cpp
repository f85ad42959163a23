// The Linux clock as the X server sees it: titles, window manager hints, the
// shape that lets white through, and the pointer rules, on a private Xvfb.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/face_layout.h"
#include "pictures/face_composer.h"
#include "pictures/scaled_face.h"
#include "pictures/scaled_help.h"
#include "support/wait.h"

// Xlib last: its macros (None, Bool) break the names of the headers above.
#include <X11/extensions/shape.h>

#include "support/linux_clock.h"
#include "support/x_window_facts.h"
#include "tests/linux/x11/recorded_requests.h"

namespace tavorin::qt_linux::testing {
namespace {

using support::ScreenPoint;
using support::StoredSettings;
using support::WaitUntil;

// The clock started on a desktop of its own; its evidence kept when the test fails.
class Session {
 public:
  // `environment`: what the desktop sets for its programs besides (Qt's scale factors).
  explicit Session(const StoredSettings& stored, bool windowManager = false, int dotsPerInch = 0,
                   std::map<std::string, std::string> environment = {})
      : environment_(std::move(environment)) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    clock_ = std::make_unique<support::LinuxClock>(
        std::string(test->test_suite_name()) + "." + test->name(),
        support::LinuxPaths{TAVORIN_LINUX_EXE, TAVORIN_ASSETS, TAVORIN_EVIDENCE},
        support::OneMonitor(), support::LinuxDesktop{windowManager ? "openbox" : "", ""});
    if (dotsPerInch > 0) {
      clock_->SetDisplayScale(dotsPerInch);
    }
    clock_->StoreSettings(stored);
  }
  ~Session() { clock_->Finish(::testing::Test::HasFailure()); }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Starts the clock and waits for its window; false when none came.
  bool StartClock() {
    clock_->StartClock(environment_);
    return WaitUntil(
        [&] {
          const Window clock = ClientNamed("Form1");
          return clock != 0 && Mapped(clock);
        },
        support::kStartTimeout, std::chrono::milliseconds(20));
  }
  // The help window once it shows; 0 when it never does.
  Window WaitForHelpWindow() {
    Window help = 0;
    const bool shown = WaitUntil(
        [&] {
          help = ClientNamed("About");
          return help != 0 && Mapped(help);
        },
        support::kEffectTimeout);
    return shown ? help : 0;
  }
  [[nodiscard]] bool ClockRunning() { return !clock_->ClockEnds(std::chrono::milliseconds(0)); }
  std::optional<int> StartAnotherClock(std::chrono::milliseconds timeout) {
    return clock_->StartAnotherClock(timeout);
  }

  [[nodiscard]] Display* display() const { return clock_->view(); }
  support::XDisplay& pointer() { return clock_->x(); }
  [[nodiscard]] Window ClientNamed(const std::string& name) const {
    return support::ClientNamed(display(), name);
  }
  [[nodiscard]] std::vector<std::string> AtomNames(Window window, const char* property) const {
    return support::AtomNames(display(), window, property);
  }
  [[nodiscard]] bool Mapped(Window window) const { return support::Viewable(display(), window); }
  [[nodiscard]] std::optional<ScreenPoint> Position(Window window) const {
    return support::PositionOnScreen(display(), window);
  }
  [[nodiscard]] Window FocusedWindow() const { return support::FocusedWindow(display()); }
  [[nodiscard]] std::filesystem::path SettingsFile() const { return clock_->SettingsFile(); }
  [[nodiscard]] StoredSettings Stored() const {
    return clock_->ReadStoredSettings().value_or(StoredSettings{});
  }

 private:
  std::map<std::string, std::string> environment_;
  std::unique_ptr<support::LinuxClock> clock_;
};

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

struct Shape {
  long area = 0;
  int right = 0;   // one past the rightmost shaped pixel
  int bottom = 0;  // one past the lowest
};

Shape BoundingShape(Display* display, Window window) {
  int count = 0, ordering = 0;
  XRectangle* rectangles = XShapeGetRectangles(display, window, ShapeBounding, &count, &ordering);
  Shape shape;
  for (int i = 0; i < count; ++i) {
    shape.area += static_cast<long>(rectangles[i].width) * rectangles[i].height;
    shape.right = std::max(shape.right, rectangles[i].x + rectangles[i].width);
    shape.bottom = std::max(shape.bottom, rectangles[i].y + rectangles[i].height);
  }
  if (rectangles != nullptr) XFree(rectangles);
  return shape;
}

// Whether each pixel of the window, row by row, is inside its bounding shape.
std::vector<bool> ShapeKeeps(Display* display, Window window, int width, int height) {
  std::vector<bool> kept(static_cast<std::size_t>(width) * height, false);
  int count = 0, ordering = 0;
  XRectangle* rectangles = XShapeGetRectangles(display, window, ShapeBounding, &count, &ordering);
  for (int i = 0; i < count; ++i) {
    const XRectangle& r = rectangles[i];
    for (int y = std::max(0, int{r.y}); y < std::min(height, r.y + r.height); ++y) {
      for (int x = std::max(0, int{r.x}); x < std::min(width, r.x + r.width); ++x) {
        kept[static_cast<std::size_t>(y) * width + x] = true;
      }
    }
  }
  if (rectangles != nullptr) XFree(rectangles);
  return kept;
}

struct ImageDeleter {
  void operator()(XImage* image) const { XDestroyImage(image); }
};

// The window's own pixels, row by row, as the X server holds them (0xAARRGGBB in a
// window with alpha); empty when X refused.
std::vector<std::uint32_t> OwnPixels(Display* display, Window window, int width, int height) {
  const std::unique_ptr<XImage, ImageDeleter> image(
      XGetImage(display, window, 0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height),
                AllPlanes, ZPixmap));
  std::vector<std::uint32_t> pixels;
  if (!image) {
    return pixels;
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image.get(), x, y)));
    }
  }
  return pixels;
}

// Every pixel of the face that is not pure white, as the pictures draw it.
long FacePixels(pictures::Scale scale) {
  const pictures::RgbImage face =
      pictures::ComposeFace(pictures::MakeFacePictureSet(scale), "12345678901234");
  long count = 0;
  for (int y = 0; y < face.height(); ++y) {
    for (int x = 0; x < face.width(); ++x) {
      count += face.At(x, y) == pictures::kWhite ? 0 : 1;
    }
  }
  return count;
}

// A scale as a desktop gives it: Xft.dpi (0: unset) and Qt's variables, and the scale
// the face must be drawn at.
struct ScaleCase {
  std::string name;
  int dotsPerInch;
  std::map<std::string, std::string> environment;
  int percent;
  friend void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.name; }
};

class FirstMap : public ::testing::TestWithParam<ScaleCase> {};

// Without a window manager the hints stay exactly as the clock set them before
// mapping its window.
TEST_P(FirstMap, FaceShapedHintsSetAndWhiteLetsThePointerThrough) {
  const pictures::Scale scale(GetParam().percent);
  Session session({}, false, GetParam().dotsPerInch, GetParam().environment);
  ASSERT_TRUE(session.StartClock());
  Display* display = session.display();
  const Window clock = session.ClientNamed("Form1");

  XWindowAttributes attributes{};
  XGetWindowAttributes(display, clock, &attributes);
  // The window is the face alone, so the face can reach every edge of the screen.
  EXPECT_EQ(attributes.width, pictures::ScaledFaceWidth(scale));
  EXPECT_EQ(attributes.height, pictures::ScaledFaceHeight(scale));
  EXPECT_EQ(session.Position(clock)->x, 0);  // an empty store: the top-left corner

  const auto state = session.AtomNames(clock, "_NET_WM_STATE");
  EXPECT_TRUE(Has(state, "_NET_WM_STATE_SKIP_TASKBAR"));
  EXPECT_TRUE(Has(state, "_NET_WM_STATE_SKIP_PAGER"));
  EXPECT_TRUE(Has(state, "_NET_WM_STATE_ABOVE"));  // TopMost is on by default
  const auto type = session.AtomNames(clock, "_NET_WM_WINDOW_TYPE");
  ASSERT_FALSE(type.empty());
  EXPECT_EQ(type.front(), "_NET_WM_WINDOW_TYPE_UTILITY");
  XWMHints* hints = XGetWMHints(display, clock);
  ASSERT_NE(hints, nullptr);
  EXPECT_TRUE((hints->flags & InputHint) != 0 && hints->input == False);  // never takes focus
  XFree(hints);

  // The shape is the face minus its white corners; the rest of the window is cut out.
  const Shape shape = BoundingShape(display, clock);
  EXPECT_EQ(shape.area, FacePixels(scale));
  EXPECT_EQ(shape.right, pictures::ScaledFaceWidth(scale));
  EXPECT_EQ(shape.bottom, pictures::ScaledFaceHeight(scale));
  if (scale == pictures::kDesignScale) {
    EXPECT_EQ(shape.area, 311 * 39 - 53);
  }

  const auto windowAt = [&](ScreenPoint point) {
    session.pointer().MoveTo(point);
    return session.pointer().WindowUnderPointer();
  };
  const int faceMiddle = pictures::ScaledFaceHeight(scale) / 2;
  EXPECT_EQ(windowAt({pictures::ScaledFaceWidth(scale) / 2, faceMiddle}), clock);
  EXPECT_NE(windowAt({0, 0}), clock);  // the left cap's white corner
  EXPECT_NE(windowAt({pictures::ScaledFaceWidth(scale) + 5, faceMiddle}), clock);
  EXPECT_NE(windowAt({5, pictures::ScaledFaceHeight(scale) + 5}), clock);
}

// Xvfb offers windows with alpha, and the clock's has it: its own pixels agree with
// its shape, opaque where the shape keeps the face and clear (alpha 0, premultiplied)
// where it cuts, so a compositor shows the desktop there and one that draws a shadow
// under every window without alpha leaves the clock out.
TEST_P(FirstMap, WhatTheShapeCutsIsClearInTheWindowsOwnPixels) {
  Session session({}, false, GetParam().dotsPerInch, GetParam().environment);
  ASSERT_TRUE(session.StartClock());
  Display* display = session.display();
  const Window clock = session.ClientNamed("Form1");
  XWindowAttributes attributes{};
  ASSERT_NE(XGetWindowAttributes(display, clock, &attributes), 0);
  ASSERT_EQ(attributes.depth, 32) << "the clock's window has no alpha";
  const int width = attributes.width;
  const std::vector<bool> kept = ShapeKeeps(display, clock, width, attributes.height);

  std::string wrong;
  const auto agree = [&] {
    const std::vector<std::uint32_t> pixels = OwnPixels(display, clock, width, attributes.height);
    if (pixels.size() != kept.size()) {
      wrong = "X gave no pixels of the window";
      return false;
    }
    for (std::size_t i = 0; i < pixels.size(); ++i) {
      if (kept[i] ? (pixels[i] >> 24) != 0xff : pixels[i] != 0) {
        std::ostringstream text;
        text << (kept[i] ? "face" : "cut-out") << " pixel " << i % width << "," << i / width
             << " is 0x" << std::hex << pixels[i];
        wrong = text.str();
        return false;
      }
    }
    return true;
  };
  EXPECT_TRUE(WaitUntil(agree, support::kEffectTimeout)) << wrong;
}

// The face, its hot spots and the help window follow the scale whichever way the desktop
// says it: KDE Plasma writes Xft.dpi and Qt's screen factors together, and either
// alone, or Qt's overall factor, must neither double the window around a face drawn at
// 100 % nor double the scale once more.
TEST_P(FirstMap, HotSpotsAndTheHelpWindowFollowTheScale) {
  const pictures::Scale scale(GetParam().percent);
  Session session({{"Left", "0"}, {"Top", "0"}, {"AmerEuro", "True"}, {"TopMost", "True"}}, false,
                  GetParam().dotsPerInch, GetParam().environment);
  ASSERT_TRUE(session.StartClock());
  const Window help = session.WaitForHelpWindow();
  ASSERT_NE(help, 0U) << "no help window shows";
  XWindowAttributes attributes{};
  XGetWindowAttributes(session.display(), help, &attributes);
  EXPECT_EQ(attributes.width, pictures::ScaledHelpClientWidth(scale));
  EXPECT_EQ(attributes.height, pictures::ScaledHelpClientHeight(scale));

  // The first slash where the face draws it swaps day and month, and nothing else.
  const pictures::CellSpan slash = pictures::ScaledCellByIndex(kSwapCell, scale);
  session.pointer().Click({slash.left + slash.width / 2, scale.Px(19)},
                          support::XDisplay::kLeftButton);
  EXPECT_TRUE(
      WaitUntil([&] { return session.Stored()["AmerEuro"] == "False"; }, support::kEffectTimeout));
  EXPECT_EQ(session.Stored()["TopMost"], "True");
}

INSTANTIATE_TEST_SUITE_P(
    Scales, FirstMap,
    ::testing::Values(
        ScaleCase{"100", 0, {}, 100}, ScaleCase{"150", 144, {}, 150},
        ScaleCase{"200", 192, {}, 200},
        ScaleCase{"screen_factor_2", 0, {{"QT_SCREEN_SCALE_FACTORS", "2"}}, 200},
        ScaleCase{
            "named_screen_factor_1_5", 0, {{"QT_SCREEN_SCALE_FACTORS", "screen-0=1.5;"}}, 150},
        ScaleCase{"scale_factor_2", 0, {{"QT_SCALE_FACTOR", "2"}}, 200},
        ScaleCase{"plasma_pair_200", 192, {{"QT_SCREEN_SCALE_FACTORS", "2"}}, 200},
        ScaleCase{"dpi_120_and_scale_factor_1_25", 120, {{"QT_SCALE_FACTOR", "1.25"}}, 150}),
    [](const auto& info) { return info.param.name; });

const StoredSettings kNoHelp{{"Left", "0"},       {"Top", "0"},         {"AmerEuro", "True"},
                             {"TopMost", "True"}, {"Startup", "False"}, {"ShowAbout", "0"}};

TEST(WindowFacts, AStoredChoiceOfNotOnTopMapsWithoutKeepAbove) {
  Session session({{"TopMost", "False"}, {"ShowAbout", "0"}});
  ASSERT_TRUE(session.StartClock());
  const auto state = session.AtomNames(session.ClientNamed("Form1"), "_NET_WM_STATE");
  EXPECT_FALSE(Has(state, "_NET_WM_STATE_ABOVE"));
  EXPECT_TRUE(Has(state, "_NET_WM_STATE_SKIP_TASKBAR"));
}

// The cells filled one by one at start-up change the outline once, and a second's new
// digits do not change it: one shape for the whole start and the ticks after it.
TEST(WindowFacts, TheShapeIsSetOnceAtStartAndNotAgainAsTheSecondsTick) {
  Session session(StoredSettings{{"ShowAbout", "0"}});
  RecordedRequests shapes(DisplayString(session.display()), RecordedKind::kBoundingShape);
  ASSERT_TRUE(shapes.Recording()) << "the X server offers no RECORD extension";
  ASSERT_TRUE(session.StartClock());
  const Window clock = session.ClientNamed("Form1");
  EXPECT_EQ(shapes.For(clock), 1);
  // Two boundaries pass: every seconds digit changes, the outline never.
  std::this_thread::sleep_for(std::chrono::milliseconds(2100));
  EXPECT_EQ(shapes.For(clock), 1);
  EXPECT_EQ(BoundingShape(session.display(), clock).area, FacePixels(pictures::kDesignScale));
}

// Each step of a drag moves the window once: one request to the X server per step, and
// one more as the button comes up, where the drag ends.
TEST(WindowFacts, EachDragStepMovesTheWindowOnce) {
  Session session({{"Left", "3000"}, {"Top", "3000"}, {"ShowAbout", "0"}});
  RecordedRequests moves(DisplayString(session.display()), RecordedKind::kMove);
  ASSERT_TRUE(moves.Recording()) << "the X server offers no RECORD extension";
  ASSERT_TRUE(session.StartClock());
  const Window clock = session.ClientNamed("Form1");
  const ScreenPoint corner = *session.Position(clock);
  ScreenPoint grab{corner.x + 136, corner.y + 19};  // the Move cell
  session.pointer().MoveTo(grab);
  session.pointer().Press(support::XDisplay::kLeftButton);
  const int before = moves.For(clock);
  constexpr int kSteps = 8;
  for (int step = 1; step <= kSteps; ++step) {
    grab.x += 7;
    session.pointer().MoveTo(grab);
    // Each step is seen before the next, so none is merged into another.
    const int x = corner.x + 7 * step;
    ASSERT_TRUE(WaitUntil([&] { return session.Position(clock)->x == x; }, support::kEffectTimeout))
        << "step " << step;
  }
  session.pointer().Release(support::XDisplay::kLeftButton);
  ASSERT_TRUE(
      WaitUntil([&] { return session.Stored()["Left"] == std::to_string((corner.x + 56) * 15); },
                support::kEffectTimeout));
  EXPECT_EQ(moves.For(clock) - before, kSteps + 1);
}

// With a window manager: the second colon moves the clock into and out of the
// keep-above band, each press is saved, and no click takes the focus.
TEST(WindowFacts, SecondColonTogglesKeepAboveWithoutTakingTheFocus) {
  Session session(kNoHelp, true);
  ASSERT_TRUE(session.StartClock());
  const Window clock = session.ClientNamed("Form1");
  const ScreenPoint corner = *session.Position(clock);
  const ScreenPoint colon{corner.x + 90, corner.y + 19};
  const auto above = [&] {
    return Has(session.AtomNames(clock, "_NET_WM_STATE"), "_NET_WM_STATE_ABOVE");
  };
  const auto focused = [&] { return session.FocusedWindow() == clock; };
  ASSERT_TRUE(WaitUntil(above, support::kEffectTimeout));

  session.pointer().Click(colon, support::XDisplay::kLeftButton);
  EXPECT_TRUE(WaitUntil([&] { return !above(); }, support::kEffectTimeout));
  EXPECT_FALSE(focused());
  EXPECT_TRUE(
      WaitUntil([&] { return session.Stored()["TopMost"] == "False"; }, support::kEffectTimeout));

  session.pointer().Click(colon, support::XDisplay::kLeftButton);
  EXPECT_TRUE(WaitUntil(above, support::kEffectTimeout));
  EXPECT_TRUE(
      WaitUntil([&] { return session.Stored()["TopMost"] == "True"; }, support::kEffectTimeout));
  EXPECT_TRUE(Has(session.AtomNames(clock, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"));
  EXPECT_FALSE(focused());
}

TEST(WindowFacts, ADragOfTheMoveCellMovesTheWindowAndTheReleaseSavesIt) {
  Session session(kNoHelp);
  ASSERT_TRUE(session.StartClock());
  const Window clock = session.ClientNamed("Form1");
  session.pointer().Drag({136, 19}, {436, 219}, support::XDisplay::kLeftButton);
  EXPECT_TRUE(WaitUntil(
      [&] {
        const auto at = session.Position(clock);
        return at && at->x == 300 && at->y == 200;
      },
      support::kEffectTimeout));
  EXPECT_TRUE(WaitUntil(
      [&] {
        auto stored = session.Stored();
        return stored["Left"] == "4500" && stored["Top"] == "3000";
      },
      support::kEffectTimeout));
}

TEST(WindowFacts, HelpWindowIsANormalCentredWindowItsCloseBoxHides) {
  Session session({});
  ASSERT_TRUE(session.StartClock());
  const Window help = session.WaitForHelpWindow();
  ASSERT_NE(help, 0U) << "no help window shows";
  EXPECT_FALSE(Has(session.AtomNames(help, "_NET_WM_STATE"), "_NET_WM_STATE_SKIP_TASKBAR"));
  const auto type = session.AtomNames(help, "_NET_WM_WINDOW_TYPE");
  EXPECT_TRUE(type.empty() || type.front() == "_NET_WM_WINDOW_TYPE_NORMAL");
  XWindowAttributes attributes{};
  XGetWindowAttributes(session.display(), help, &attributes);
  EXPECT_EQ(attributes.width, 352);
  EXPECT_EQ(attributes.height, 260);
  const ScreenPoint centred{(support::XvfbDisplay::kWidth - 352) / 2,
                            (support::XvfbDisplay::kHeight - 260) / 2};
  EXPECT_EQ(session.Position(help)->x, centred.x);
  EXPECT_EQ(session.Position(help)->y, centred.y);

  support::SendDeleteWindow(session.display(), help);
  EXPECT_TRUE(WaitUntil([&] { return !session.Mapped(help); }, support::kEffectTimeout));
  EXPECT_TRUE(session.ClockRunning());

  session.pointer().Click({228, 19}, support::XDisplay::kLeftButton);  // the Help cell
  EXPECT_TRUE(WaitUntil([&] { return session.Mapped(help); }, support::kEffectTimeout));
  EXPECT_EQ(session.ClientNamed("About"), help);  // the same window, at the same place
  EXPECT_EQ(session.Position(help)->x, centred.x);
}

// A second start in the same session brings the running clock back into view
// (here: out of a timed hide) and ends at once, writing nothing.
TEST(WindowFacts, ASecondStartRevealsTheRunningClockAndEnds) {
  Session session(kNoHelp);
  ASSERT_TRUE(session.StartClock());
  const Window clock = session.ClientNamed("Form1");
  session.pointer().Click({3, 19}, support::XDisplay::kLeftButton);  // the Hide cell
  ASSERT_TRUE(WaitUntil([&] { return !session.Mapped(clock); }, support::kEffectTimeout));
  ASSERT_TRUE(
      WaitUntil([&] { return session.Stored()["ShowAbout"] == "0"; }, support::kEffectTimeout));
  std::filesystem::last_write_time(
      session.SettingsFile(),
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  const auto written = std::filesystem::last_write_time(session.SettingsFile());

  EXPECT_EQ(session.StartAnotherClock(support::kEffectTimeout), 0);
  EXPECT_TRUE(WaitUntil([&] { return session.Mapped(clock); }, std::chrono::seconds(5)));
  EXPECT_TRUE(session.ClockRunning());
  EXPECT_EQ(std::filesystem::last_write_time(session.SettingsFile()), written);
}

// A position under no monitor starts the clock in view, and the stored position
// stays until the user moves the clock.
TEST(WindowFacts, AClockSavedOffEveryMonitorStartsInViewAndKeepsItsPlace) {
  Session session({{"Left", "0"}, {"Top", "-150000"}, {"ShowAbout", "0"}});
  ASSERT_TRUE(session.StartClock());
  const Window clock = session.ClientNamed("Form1");
  const auto at = session.Position(clock);
  ASSERT_TRUE(at.has_value());
  EXPECT_GE(at->y, 0);
  EXPECT_LE(at->y + 39, support::XvfbDisplay::kHeight);
  EXPECT_EQ(session.Stored()["Top"], "-150000");
}

}  // namespace
}  // namespace tavorin::qt_linux::testing
