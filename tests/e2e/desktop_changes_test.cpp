// What today's desktops do to the clock, done as a user does it: a press that the
// window system cancels, and a second start of the program.
#include <gtest/gtest.h>

#include <string>

#include "core/face_layout.h"
#include "harness/clock_test.h"

namespace tavorin::e2e {
namespace {

class DesktopChangesTest : public ClockTest {
 protected:
  std::string Stored(const std::string& key) {
    return session().registry().Value(kSettingsKey, key).value_or("<missing>");
  }
  ScreenPoint FacePoint(int x, int y) const { return {face().x + x, face().y + y}; }
};

// The help window's Close closes it, which leaves the clock the active window; a left
// press on the second colon, held while it takes effect, whose release lands just off
// the face; then a click on the first slash. The slash must swap the date order and
// nothing else: the press on the colon did not stay behind.
TEST_F(DesktopChangesTest, ACancelledPressDoesNotTakeTheNextPress) {
  ASSERT_NO_FATAL_FAILURE(StartClock());  // the help window opens at a first start
  const WindowInfo help = session().probe().Window(kAboutClass);
  ASSERT_TRUE(help.visible);
  session().x().Click({help.clientLeft + 147 + 38, help.clientTop + 227 + 11},
                      XDisplay::kLeftButton);
  ASSERT_TRUE(
      WaitUntil([&] { return !session().probe().Window(kAboutClass).visible; }, kEffectTimeout));
  ASSERT_EQ(Stored("TopMost"), "True");

  session().x().MoveTo(FacePoint(90, 19));
  session().x().Press(XDisplay::kLeftButton);
  // Held as a hand holds it: the band change has run before the pointer moves on.
  // Under Wine it remaps the clock's X window, which cancels the press and ends the
  // X server's hold on the pointer, so the release over the see-through margin goes
  // to the root and the clock never gets it. Let go at once, and the release would
  // still reach the clock.
  ASSERT_TRUE(WaitUntil([&] { return Stored("TopMost") == "False"; }, kEffectTimeout));
  session().x().MoveTo(FacePoint(90, 44));
  session().x().Release(XDisplay::kLeftButton);

  session().x().Click(FacePoint(184, 19), XDisplay::kLeftButton);
  ParkPointer();
  EXPECT_TRUE(WaitUntil([&] { return Stored("AmerEuro") == "False"; }, kEffectTimeout))
      << "the slash ran another cell's command";
  EXPECT_EQ(Stored("TopMost"), "False");
  EXPECT_FALSE(session().probe().Window(kClockClass).exStyle & kWsExTopMost);
}

// A second start finds the running clock, shows it in the middle of a timed hide, and
// ends without writing anything.
TEST_F(DesktopChangesTest, ASecondStartShowsTheRunningClockAndEndsWritingNothing) {
  session().registry().SetAll(kSettingsKey, {{"ShowAbout", "0"}});
  ASSERT_NO_FATAL_FAILURE(StartClock());
  ClickCell(kHideCell);
  ASSERT_TRUE(
      WaitUntil([&] { return !session().probe().Window(kClockClass).visible; }, kEffectTimeout));
  // A value only this test writes: a second clock's start-up would overwrite it.
  session().registry().Set(kSettingsKey, "AmerEuro", "Untouched");
  const auto started = std::chrono::steady_clock::now();
  support::ChildProcess second =
      session().wine().Start({session().paths().exe.string()}, session().evidence() / "second.log");
  const std::optional<int> exit = second.WaitForExit(kEffectTimeout);
  ASSERT_TRUE(exit.has_value()) << "the second start kept running";
  EXPECT_EQ(*exit, 0);
  EXPECT_TRUE(WaitUntil([&] { return session().probe().Window(kClockClass).visible; },
                        std::chrono::seconds(8)))
      << "the running clock stayed hidden";
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10))
      << "shown only by the hide's own end";
  EXPECT_EQ(Stored("AmerEuro"), "Untouched");
  EXPECT_EQ(session().probe().Window(kClockClass).count, 1);
}

}  // namespace
}  // namespace tavorin::e2e
