// The clock at 96, 144 and 192 dots per inch, as each program shows it when the
// desktop says so (Windows' LogPixels under Wine; Xft.dpi for the Linux clock):
// the face drawn natively at that scale, pixel for pixel what the pictures library
// draws, and every hot spot working by real clicks at its scaled place.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/face_layout.h"
#include "core/help_layout.h"
#include "harness/clock_test.h"
#include "harness/program_under_test.h"
#include "harness/scaled_face_check.h"
#include "pictures/face_composer.h"
#include "pictures/scaled_face.h"
#include "pictures/scaled_help.h"

namespace tavorin::e2e {
namespace {

using pictures::Scale;
using support::ClockWindow;

struct ScaleCase {
  int dpi;
  int percent;
};

void PrintTo(const ScaleCase& c, std::ostream* out) { *out << c.dpi << " dpi"; }

class DisplayScaleTest : public ProgramTest<ScaleCase> {
 protected:
  Scale scale() const { return Scale(std::get<ScaleCase>(this->GetParam()).percent); }

  // A clock at (40, 60) without the help window, on a desktop of the case's scale.
  void StartScaledClock() {
    program().SetDisplayScale(std::get<ScaleCase>(this->GetParam()).dpi);
    program().StoreSettings(
        {{"Left", std::to_string(40 * 15)}, {"Top", std::to_string(60 * 15)}, {"ShowAbout", "0"}});
    program().StartClock({});
    ASSERT_TRUE(WaitUntil(
        [&] {
          clock_ = program().FindClockWindow();
          return clock_.found && clock_.visible && FaceIsDrawn();
        },
        kStartTimeout))
        << "no clock showing the face drawn for its scale (" << mismatch_
        << " differs); the clock is " << program().ClockState();
  }

  ScreenPoint Face() const { return {clock_.clientLeft, clock_.clientTop}; }

  void ClickAt(ScreenPoint point) {
    program().x().Click(point, XDisplay::kLeftButton);
    program().x().MoveTo({XvfbDisplay::kWidth - 1, XvfbDisplay::kHeight - 1});
  }

  std::string Stored(const std::string& key) {
    const auto stored = program().ReadStoredSettings();
    return stored && stored->count(key) != 0 ? stored->at(key) : "<missing>";
  }

  ScreenPoint CellCentreAt(int index) const { return Check().CellCentre(Face(), index); }

  // Every cell shows, pixel for pixel, the picture drawn for the scale.
  bool FaceIsDrawn() {
    mismatch_ = Check().Mismatch(program().x().Screenshot(), Face());
    return mismatch_.empty();
  }

  const ScaledFaceCheck& Check() const {
    if (!check_ || checkScale_ != scale()) {
      check_ = std::make_unique<ScaledFaceCheck>(scale());
      checkScale_ = scale();
    }
    return *check_;
  }

  ClockWindow clock_;
  std::string mismatch_;
  mutable std::unique_ptr<ScaledFaceCheck> check_;
  mutable Scale checkScale_{100};
};

TEST_P(DisplayScaleTest, FaceIsDrawnAtTheScaleAndEveryHotSpotWorksAtItsScaledPlace) {
  ASSERT_NO_FATAL_FAILURE(StartScaledClock());
  // The Linux window is the face and no more; the Windows one keeps its client area.
  const bool faceOnly = program().Name() == "linux";
  EXPECT_EQ(clock_.clientWidth,
            faceOnly ? pictures::ScaledFaceWidth(scale()) : pictures::ScaledClientWidth(scale()));
  EXPECT_EQ(clock_.clientHeight,
            faceOnly ? pictures::ScaledFaceHeight(scale()) : pictures::ScaledClientHeight(scale()));
  // The stored position keeps its meaning: 15 per physical pixel.
  EXPECT_EQ(Face().x, 40);
  EXPECT_EQ(Face().y, 60);

  const Image screen = program().x().Screenshot();
  for (int y = 0; y < pictures::ScaledFaceHeight(scale()); ++y) {
    for (int x = 0; x < pictures::ScaledFaceWidth(scale()); ++x) {
      const int level = screen.Level(Face().x + x, Face().y + y);
      ASSERT_FALSE(level > 0xE7 && level < 0xFF) << "near-white at (" << x << ", " << y << ")";
    }
  }

  ClickAt(CellCentreAt(kSwapCell));
  EXPECT_TRUE(WaitUntil([&] { return Stored("AmerEuro") == "False"; }, kEffectTimeout));
  ClickAt(CellCentreAt(kTopMostCell));
  EXPECT_TRUE(WaitUntil([&] { return Stored("TopMost") == "False"; }, kEffectTimeout));
  ClickAt(CellCentreAt(kRunAtLogonCell));
  EXPECT_TRUE(WaitUntil([&] { return Stored("Startup") == "True"; }, kEffectTimeout));
  ClickAt(CellCentreAt(kHelpCell));
  EXPECT_TRUE(WaitUntil([&] { return program().FindHelpWindow().visible; }, kEffectTimeout));

  const ScreenPoint from = CellCentreAt(kMoveCell);
  program().x().Drag(from, {from.x + 100, from.y + 50}, XDisplay::kLeftButton);
  EXPECT_TRUE(
      WaitUntil([&] { return Stored("Left") == std::to_string(140 * 15); }, kEffectTimeout));
  EXPECT_EQ(Stored("Top"), std::to_string(110 * 15));
  clock_ = program().FindClockWindow();

  ClickAt(CellCentreAt(kHideCell));
  EXPECT_TRUE(WaitUntil([&] { return !program().FindClockWindow().visible; }, kEffectTimeout));
}

// The help window's box, as the screen shows it: whatever size the desktop's style draws
// it at, all four of its edges show, around the place the design gives it.
TEST_P(DisplayScaleTest, HelpBoxShowsAllFourEdges) {
  ASSERT_NO_FATAL_FAILURE(StartScaledClock());
  ClickAt(CellCentreAt(kHelpCell));
  ASSERT_TRUE(WaitUntil([&] { return program().HelpWindowFirstPlaced(); }, kEffectTimeout));
  const ClockWindow help = program().FindHelpWindow();
  // Between the label and the client's bottom, left of Close: only the box is drawn there.
  const pictures::PixelPlace label = pictures::ScaledPlace(kHelpLabelPlace, scale());
  const pictures::PixelPlace close = pictures::ScaledPlace(kHelpClosePlace, scale());
  const int left = help.clientLeft + label.left;
  const int right = help.clientLeft + close.left;  // exclusive
  const int top = help.clientTop + label.top + label.height;
  const int bottom = help.clientTop + pictures::ScaledHelpClientHeight(scale());
  const auto ink = [](const Image& screen, int x, int y) { return screen.Level(x, y) < 0xF8; };
  // The bounds of everything drawn there, once the window is: its white at the area's
  // corners (a mapped window is not yet painted), and something on it.
  Image screen(1, 1);
  int x0 = right, x1 = -1, y0 = bottom, y1 = -1;
  ASSERT_TRUE(WaitUntil(
      [&] {
        screen = program().x().Screenshot();
        if (ink(screen, left, top) || ink(screen, right - 1, bottom - 1)) {
          return false;
        }
        x0 = right, x1 = -1, y0 = bottom, y1 = -1;
        for (int y = top; y < bottom; ++y) {
          for (int x = left; x < right; ++x) {
            if (ink(screen, x, y)) {
              x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y),
              y1 = std::max(y1, y);
            }
          }
        }
        return x1 >= x0;
      },
      kEffectTimeout))
      << "nothing drawn where the box belongs";
  const pictures::PixelPlace design = pictures::ScaledPlace(kHelpBoxPlace, scale());
  EXPECT_GE(x1 - x0 + 1, design.width - 2) << "box " << x0 << "-" << x1 << " wide";
  EXPECT_GE(y1 - y0 + 1, design.height - 2) << "box " << y0 << "-" << y1 << " high";
  // Centred where the design puts the box, to within the rounding of an odd size.
  EXPECT_NEAR((x0 + x1) / 2.0, help.clientLeft + design.left + (design.width - 1) / 2.0, 2.0);
  EXPECT_NEAR((y0 + y1) / 2.0, help.clientTop + design.top + (design.height - 1) / 2.0, 2.0);

  // An edge is darker than the box two pixels further in, along the middle of each side
  // (corners may be rounded). A box cut off by its widget shows its fill where an edge
  // is missing, as light as the fill further in.
  struct Side {
    const char* name;
    int fixed;   // the edge's column or row
    int inward;  // +1 or -1 towards the box's inside
    bool vertical;
  };
  for (const Side side : {Side{"left", x0, 1, true}, Side{"right", x1, -1, true},
                          Side{"top", y0, 1, false}, Side{"bottom", y1, -1, false}}) {
    const int from = side.vertical ? y0 : x0;
    const int length = (side.vertical ? y1 - y0 : x1 - x0) + 1;
    int darker = 0, counted = 0;
    for (int along = from + length / 5; along < from + length - length / 5; ++along) {
      const int x = side.vertical ? side.fixed : along;
      const int y = side.vertical ? along : side.fixed;
      const int inX = side.vertical ? x + 2 * side.inward : x;
      const int inY = side.vertical ? y : y + 2 * side.inward;
      darker += screen.Level(x, y) + 8 <= screen.Level(inX, inY) ? 1 : 0;
      ++counted;
    }
    EXPECT_GE(darker * 10, counted * 8) << "the box's " << side.name << " edge: " << darker
                                        << " of " << counted << " pixels darker than inside";
  }
}

TEST_P(DisplayScaleTest, ExitCellEndsTheProgramAtItsScaledPlace) {
  ASSERT_NO_FATAL_FAILURE(StartScaledClock());
  ClickAt(CellCentreAt(kExitCell));
  EXPECT_TRUE(program().ClockEnds(kEffectTimeout));
}

#if TAVORIN_E2E_WINDOWS
// Wine treats every program as per-monitor aware whatever it declares, so what Windows
// reads from the program's manifest is checked as text: per-monitor (v2) awareness,
// never the system's bitmap stretching.
TEST(DisplayScaleManifest, DeclaresPerMonitorAwareness) {
  const std::vector<std::uint8_t> bytes = support::ReadBytes(ConfiguredPaths().exe);
  const std::string program(bytes.begin(), bytes.end());
  const std::size_t start = program.find("<assembly");
  const std::size_t end = program.find("</assembly>");
  ASSERT_TRUE(start != std::string::npos && end != std::string::npos) << "no manifest";
  const std::string manifest = program.substr(start, end - start);
  EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos)
      << manifest;
  EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos) << manifest;
  EXPECT_EQ(manifest.find("unaware"), std::string::npos) << manifest;
}
#endif

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Build, ScaleCase>>& info) {
  return std::string(BuildName(std::get<Build>(info.param))) + "_" +
         std::to_string(std::get<ScaleCase>(info.param).dpi) + "dpi";
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, DisplayScaleTest,
                         ::testing::Combine(::testing::ValuesIn(kBuiltPrograms),
                                            ::testing::Values(ScaleCase{96, 100},
                                                              ScaleCase{144, 150},
                                                              ScaleCase{192, 200})),
                         CaseName);

}  // namespace
}  // namespace tavorin::e2e
