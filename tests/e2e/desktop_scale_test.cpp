// The Linux clock at twice the size, given the way each desktop gives it: Xft.dpi
// (GNOME, Xfce), Qt's own variables (QT_SCREEN_SCALE_FACTORS, QT_SCALE_FACTOR), and
// KDE Plasma's pair (Xft.dpi with QT_SCREEN_SCALE_FACTORS). Whatever the way, the face
// is drawn natively at the scale, each hot spot answers where its cell is drawn, and
// the help window's accessible extents are where the window stands.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include "core/face_layout.h"
#include "core/help_layout.h"
#include "harness/configured_paths.h"
#include "harness/scaled_face_check.h"
#include "pictures/scaled_face.h"
#include "pictures/scaled_help.h"
#include "support/linux_clock.h"
#include "support/wait.h"

namespace tavorin::e2e {
namespace {

using support::ClockWindow;
using support::ScreenPoint;
using support::WaitUntil;

// One way a desktop tells its programs to draw at 200 %.
struct ScaleWay {
  const char* name;
  int dotsPerInch;  // Xft.dpi on the root window; 0: left unset (96)
  std::map<std::string, std::string> environment;
};

void PrintTo(const ScaleWay& way, std::ostream* out) { *out << way.name; }

const ScaleWay kWays[] = {
    {"xft_dpi_192", 192, {}},
    {"qt_screen_scale_factors_2", 0, {{"QT_SCREEN_SCALE_FACTORS", "2"}}},
    {"qt_scale_factor_2", 0, {{"QT_SCALE_FACTOR", "2"}}},
    {"plasma_xft_dpi_192_and_qt_screen_scale_factors_2", 192, {{"QT_SCREEN_SCALE_FACTORS", "2"}}},
};

constexpr pictures::Scale kDouble{200};

class DesktopScaleTest : public ::testing::TestWithParam<std::tuple<std::string, ScaleWay>> {
 protected:
  void SetUp() override {
    const support::LinuxPaths& paths = ConfiguredLinuxPaths();
    if (paths.exe.empty()) {
      GTEST_SKIP() << "the Linux clock is not part of this build";
    }
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    clock_ = std::make_unique<support::LinuxClock>(
        std::string(test->test_suite_name()) + "." + test->name(), paths, support::OneMonitor(),
        support::LinuxDesktop{std::get<0>(GetParam()), ""});
  }
  void TearDown() override {
    if (clock_) {
      clock_->Finish(HasFailure());
    }
  }

  // The clock at 40,60 without its help window, at the way's scale, once its face shows
  // drawn for 200 %.
  void StartScaledClock() {
    const ScaleWay& way = std::get<1>(GetParam());
    if (way.dotsPerInch != 0) {
      clock_->SetDisplayScale(way.dotsPerInch);
    }
    clock_->StoreSettings({{"Left", std::to_string(40 * 15)},
                           {"Top", std::to_string(60 * 15)},
                           {"TopMost", "True"},
                           {"AmerEuro", "True"},
                           {"Startup", "False"},
                           {"ShowAbout", "0"}});
    clock_->StartClock(way.environment);
    std::string mismatch = "no clock window";
    ASSERT_TRUE(WaitUntil(
        [&] {
          const ClockWindow window = clock_->FindClockWindow();
          if (!window.visible) {
            return false;
          }
          face_ = {window.clientLeft, window.clientTop};
          mismatch = check_.Mismatch(clock_->Capture(), face_);
          return mismatch.empty();
        },
        support::kStartTimeout))
        << "the face is not drawn for 200 % (" << mismatch << " differs); the clock is "
        << clock_->ClockState();
  }

  std::string Stored(const std::string& key) {
    const auto stored = clock_->ReadStoredSettings();
    return stored && stored->count(key) != 0 ? stored->at(key) : "<missing>";
  }

  void ClickCell(int cell) {
    clock_->x().Click(check_.CellCentre(face_, cell), support::XDisplay::kLeftButton);
    clock_->x().MoveTo({support::XvfbDisplay::kWidth - 1, support::XvfbDisplay::kHeight - 1});
  }

  // The help window as a screen reader finds it: a showing top-level window of that name.
  std::optional<support::AccessibleFacts> AccessibleHelpWindow() {
    support::AccessibilityBus& bus = clock_->accessibility();
    for (const support::AccessibleObject& program : bus.Programs()) {
      for (const support::AccessibleObject& window : bus.Children(program)) {
        const support::AccessibleFacts facts = bus.Facts(window);
        if (facts.name == kHelpTitle && facts.showing) {
          return facts;
        }
      }
    }
    return std::nullopt;
  }

  std::unique_ptr<support::LinuxClock> clock_;
  ScaledFaceCheck check_{kDouble};
  ScreenPoint face_;
};

// Each click lands on a cell as drawn and runs that cell's command, and only it: a
// click on the drawn first slash swaps the date and leaves the band alone.
TEST_P(DesktopScaleTest, FaceIsDrawnAtTheScaleAndEachHotSpotAnswersWhereItIsDrawn) {
  ASSERT_NO_FATAL_FAILURE(StartScaledClock());
  const ClockWindow window = clock_->FindClockWindow();
  EXPECT_EQ(window.clientLeft, 40);  // 15 twips to a screen pixel, whatever the scale
  EXPECT_EQ(window.clientTop, 60);

  ClickCell(kSwapCell);
  EXPECT_TRUE(WaitUntil([&] { return Stored("AmerEuro") == "False"; }, support::kEffectTimeout))
      << "the drawn first slash does not swap the date";
  EXPECT_EQ(Stored("TopMost"), "True") << "the drawn first slash ran another cell's command";
  ClickCell(kTopMostCell);
  EXPECT_TRUE(WaitUntil([&] { return Stored("TopMost") == "False"; }, support::kEffectTimeout))
      << "the drawn second colon does not leave the band";
  ClickCell(kHelpCell);
  EXPECT_TRUE(WaitUntil([&] { return clock_->FindHelpWindow().visible; }, support::kEffectTimeout))
      << "the drawn second slash does not open the help window";
}

// The help window's accessible extents are the window's place and size on the screen,
// as the X server has them: what a screen reader's pointer review and magnifier use.
TEST_P(DesktopScaleTest, HelpWindowAccessibleExtentsAreWhereItStands) {
  ASSERT_NO_FATAL_FAILURE(StartScaledClock());
  ClickCell(kHelpCell);
  ASSERT_TRUE(WaitUntil([&] { return clock_->FindHelpWindow().visible; }, support::kEffectTimeout));
  ClockWindow help = clock_->FindHelpWindow();
  EXPECT_EQ(help.clientWidth, pictures::ScaledHelpClientWidth(kDouble));
  EXPECT_EQ(help.clientHeight, pictures::ScaledHelpClientHeight(kDouble));
  std::optional<support::Rect> extents;
  // Both read anew at each look: the window manager places the window after it maps.
  EXPECT_TRUE(WaitUntil(
      [&] {
        help = clock_->FindHelpWindow();
        const auto facts = AccessibleHelpWindow();
        extents = facts ? facts->extents : std::nullopt;
        return extents && extents->x == help.clientLeft && extents->y == help.clientTop &&
               extents->width == help.clientWidth && extents->height == help.clientHeight;
      },
      support::kEffectTimeout))
      << "the help window stands at " << help.clientLeft << "," << help.clientTop << " "
      << help.clientWidth << "x" << help.clientHeight << "; its accessible extents say "
      << (extents ? std::to_string(extents->x) + "," + std::to_string(extents->y) + " " +
                        std::to_string(extents->width) + "x" + std::to_string(extents->height)
                  : std::string("nothing"));
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<std::string, ScaleWay>>& info) {
  std::string desktop = std::get<0>(info.param);
  for (char& c : desktop) {
    c = c == '-' ? '_' : c;
  }
  return desktop + "_" + std::get<1>(info.param).name;
}

// KDE Plasma on X11, where users meet Qt's variables; a "desktops" test (CMakeLists.txt).
INSTANTIATE_TEST_SUITE_P(Desktops, DesktopScaleTest,
                         ::testing::Combine(::testing::Values("kwin-x11"),
                                            ::testing::ValuesIn(kWays)),
                         CaseName);

}  // namespace
}  // namespace tavorin::e2e
