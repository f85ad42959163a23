// The store holds where the desktop put the clock, not where the clock asked to go.
#include <gtest/gtest.h>

#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

class WindowPlaced : public ClockFixture {
 protected:
  // Started from a store that puts the clock at `left`, 200 pixels (twips).
  void Start(const char* left = "1500") {
    Store("Left", left);
    Store("Top", "3000");
    Store("ShowAbout", "0");
    desktop.monitors = {{{0, 0, 1280, 800}, {0, 0, 1280, 800}}};
    Load();
  }
  // The window manager put the window at `at` instead.
  void PlacedBy(PixelPoint at) { desktop.PlaceWindow(program, at); }
};

TEST_F(WindowPlaced, WhereTheDesktopPutsTheClockIsStored) {
  Start();
  ASSERT_EQ(Stored("Left"), "1500");
  PlacedBy({451, 365});  // a desktop that centres every window
  EXPECT_EQ(Stored("Left"), "6765");
  EXPECT_EQ(Stored("Top"), "5475");
}

TEST_F(WindowPlaced, APlaceThatMatchesTheStoreWritesNothing) {
  Start();
  desktop.settings.clear();
  PlacedBy({100, 200});
  EXPECT_EQ(Stored("Left"), "<missing>");
}

// The release of a drag saves where the window stands then; a place the desktop
// gives during the press waits for it.
TEST_F(WindowPlaced, DuringAPressTheReleaseSavesWhereTheWindowStands) {
  Start();
  Press(kMoveCell);
  PlacedBy({600, 300});
  EXPECT_EQ(Stored("Left"), "1500");
  Release(kMoveCell);
  EXPECT_EQ(Stored("Left"), "9000");
  EXPECT_EQ(Stored("Top"), "4500");
}

// A clock brought into view from a monitor that is gone keeps its stored place until
// the user acts, whatever the desktop does with the window meanwhile.
TEST_F(WindowPlaced, AClockBroughtIntoViewKeepsItsStoredPlace) {
  Start("-150000");
  PlacedBy({451, 365});
  EXPECT_EQ(Stored("Left"), "-150000");
}

}  // namespace
}  // namespace tavorin
