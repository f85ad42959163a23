// Where a saved position opens the clock, over a table of desktops and positions.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clock_window/face_placement.h"

namespace tavorin {
namespace {

constexpr int kFaceWidth = 311;
constexpr int kFaceHeight = 39;
constexpr PixelRect kMoveCell{128, 0, 145, 39};

// A primary of 800 x 600 with a task bar along its bottom, and a taller monitor to its
// left, as Windows numbers them (the primary's corner at 0, 0).
const Monitor kPrimary{{0, 0, 800, 600}, {0, 0, 800, 570}};
const Monitor kLeft{{-1024, 0, 0, 768}, {-1024, 0, 0, 768}};

struct Case {
  std::string name;
  std::vector<Monitor> monitors;
  PixelPoint saved;
  PixelPoint expected;
  bool displaced;
};

PixelRect FaceAt(PixelPoint topLeft) {
  return {topLeft.x, topLeft.y, topLeft.x + kFaceWidth, topLeft.y + kFaceHeight};
}

TEST(FacePlacement, KeepsWhatIsReachableAndBringsTheRestIntoTheNearestWorkArea) {
  const std::vector<Monitor> both{kPrimary, kLeft};
  const std::vector<Case> cases{
      {"on the primary", both, {10, 10}, {10, 10}, false},
      {"on the left monitor, negative x", both, {-500, 100}, {-500, 100}, false},
      {"across both monitors", both, {-100, 100}, {-100, 100}, false},
      {"under the task bar but on the monitor", both, {10, 560}, {10, 560}, false},
      {"half off the right, Move cell on", both, {600, 100}, {600, 100}, false},
      {"half below both, Move cell off", both, {-100, 700}, {-311, 700}, true},
      {"far above: Top -150000 twips", both, {0, -10000}, {0, 0}, true},
      {"far right", both, {5000, 100}, {489, 100}, true},
      {"below the primary's bottom", both, {10, 590}, {10, 531}, true},
      {"left monitor gone", {kPrimary}, {-500, 100}, {0, 100}, true},
      {"no monitor known", {}, {-500, -500}, {-500, -500}, false},
      {"work area smaller than the face",
       {{{0, 0, 200, 30}, {0, 0, 200, 30}}},
       {50, 50},
       {0, 0},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FacePlacement placed =
        PlaceFace(FaceAt(c.saved), kMoveCell, c.monitors, PlacementMoment::kStart);
    EXPECT_EQ(placed.topLeft.x, c.expected.x);
    EXPECT_EQ(placed.topLeft.y, c.expected.y);
    EXPECT_EQ(placed.displaced, c.displaced);
  }
}

// The scale or the monitors changed under the clock, not by the user's hand: a face that
// fits on its monitor is shown whole there, its Help and Exit cells included.
TEST(FacePlacement, AfterADisplayChangeAFaceThatFitsIsShownWhole) {
  const std::vector<Monitor> both{kPrimary, kLeft};
  const Monitor kSmall{{0, 0, 200, 40}, {0, 0, 200, 40}};
  const std::vector<Case> cases{
      {"on the primary", both, {10, 10}, {10, 10}, false},
      {"across both monitors", both, {-100, 100}, {-100, 100}, false},
      {"under the task bar but on the monitor", both, {10, 560}, {10, 560}, false},
      {"half off the right, Move cell on", both, {600, 100}, {489, 100}, true},
      {"off the left monitor's left edge, Move cell on it", both, {-1100, 100}, {-1024, 100}, true},
      {"Move cell on the left monitor, the rest below it", both, {-500, 740}, {-500, 729}, true},
      {"off every monitor", both, {5000, 100}, {489, 100}, true},
      {"a monitor smaller than the face keeps a reachable face",
       {kSmall},
       {-100, 0},
       {-100, 0},
       false},
      {"a monitor smaller than the face, Move cell off", {kSmall}, {50, 50}, {0, 1}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FacePlacement placed =
        PlaceFace(FaceAt(c.saved), kMoveCell, c.monitors, PlacementMoment::kDisplayChange);
    EXPECT_EQ(placed.topLeft.x, c.expected.x);
    EXPECT_EQ(placed.topLeft.y, c.expected.y);
    EXPECT_EQ(placed.displaced, c.displaced);
  }
}

}  // namespace
}  // namespace tavorin
