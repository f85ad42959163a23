// The help window's rules, once for every platform: its layout at each scale, its box,
// its focus, its default button and its keys.
#include <gtest/gtest.h>

#include <chrono>

#include "help_window/help_model.h"
#include "pictures/scaled_help.h"
#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

TEST(HelpModel, KeysFocusAndTheBoxAsTheWindowShows) {
  HelpModel model;
  const HelpWindowView view = model.View();
  EXPECT_TRUE(view.boxChecked) << "ticked until start-up or the user says otherwise";
  EXPECT_EQ(view.defaultButton, HelpTabStop::Close);
  EXPECT_EQ(view.firstFocus, HelpTabStop::Close);
  EXPECT_EQ(view.focusOrder, (std::array{HelpTabStop::Close, HelpTabStop::Box}));
  EXPECT_EQ(model.ActionOfKey(HelpKey::Escape), HelpAction::CloseBox);
  EXPECT_EQ(model.ActionOfKey(HelpKey::Enter), HelpAction::PressClose);
  model.TurnBox();
  EXPECT_FALSE(model.View().boxChecked);
  model.TurnBox();
  EXPECT_TRUE(model.View().boxChecked);
  model.SetBoxChecked(false);
  EXPECT_FALSE(model.BoxChecked());
}

TEST(HelpLayout, EveryPlaceAtEachScaleAndTheBoxCentredAtAStylesOwnSize) {
  struct Case {
    int percent = 100;
    int boxWidth = 0;  // 0: the design's
    int boxHeight = 0;
    pictures::HelpPlaces places;
  };
  using P = pictures::PixelPlace;
  for (const Case& c : {
           Case{100,
                0,
                0,
                {352, 260, P{0, 0, 352, 193}, P{4, 197, 345, 16}, P{128, 232, 13, 13},
                 P{147, 227, 77, 22}}},
           Case{150,
                0,
                0,
                {528, 390, P{0, 0, 528, 290}, P{6, 296, 518, 24}, P{192, 348, 20, 20},
                 P{221, 341, 115, 33}}},
           Case{200,
                0,
                0,
                {704, 520, P{0, 0, 704, 386}, P{8, 394, 690, 32}, P{256, 464, 26, 26},
                 P{294, 454, 154, 44}}},
           // A style's square of 16 on the design's 13: centred, the odd pixel beyond it right and
           // below.
           Case{100,
                16,
                16,
                {352, 260, P{0, 0, 352, 193}, P{4, 197, 345, 16}, P{127, 231, 16, 16},
                 P{147, 227, 77, 22}}},
           Case{200,
                20,
                20,
                {704, 520, P{0, 0, 704, 386}, P{8, 394, 690, 32}, P{259, 467, 20, 20},
                 P{294, 454, 154, 44}}},
       }) {
    EXPECT_EQ(pictures::HelpLayoutAt(pictures::Scale(c.percent), c.boxWidth, c.boxHeight), c.places)
        << c.percent << " % with a box of " << c.boxWidth;
  }
}

// The box's state is the core's: no window is made to read or write it, and the window
// shows it as the core holds it.
class HelpWindowRules : public ClockFixture {};

TEST_F(HelpWindowRules, TheBoxIsTheCoresAndTheWindowShowsIt) {
  Store("ShowAbout", "0");
  Load();
  EXPECT_FALSE(program.help.created);
  EXPECT_EQ(about.Check1(), 0);
  Click(kHelpCell);
  ASSERT_TRUE(program.help.shown);
  EXPECT_FALSE(program.help.checked);
  desktop.ClickHelpBox(program);  // the user ticks it
  EXPECT_EQ(about.Check1(), 1);
  EXPECT_EQ(Stored("ShowAbout"), "1");
  desktop.ClickHelpClose(program);
  ASSERT_FALSE(program.help.shown);
  Click(kHelpCell);
  EXPECT_TRUE(program.help.view.boxChecked) << "shown again as the user left it";
  EXPECT_TRUE(program.help.checked);
}

TEST_F(HelpWindowRules, EscDoesWhatTheCloseBoxDoesAndEnterPressesClose) {
  Load();
  const int commits = desktop.commits;
  for (const HelpKey key : {HelpKey::Escape, HelpKey::Enter}) {
    Click(kHelpCell);
    ASSERT_TRUE(program.help.shown);
    desktop.PressHelpKey(program, key);
    EXPECT_FALSE(program.help.shown) << (key == HelpKey::Escape ? "Esc" : "Enter");
    EXPECT_FALSE(program.ended);
  }
  EXPECT_EQ(desktop.commits, commits) << "neither key touches the box";
  EXPECT_TRUE(program.help.checked);
}

// A keyboard or assistive user who opens the window sees where its focus is at once; a
// pointer's user sees the ring only once they take to Tab.
TEST_F(HelpWindowRules, ItsFocusRingShowsFromTheStartOnlyForAUserWithoutAPointer) {
  Store("ShowAbout", "0");
  Load();
  Click(kHelpCell);
  ASSERT_TRUE(program.help.shown);
  EXPECT_FALSE(program.help.view.focusRingShown);
  desktop.ClickHelpClose(program);
  desktop.AccessibleAction(program, kHelpCell);
  ASSERT_TRUE(program.help.shown);
  EXPECT_TRUE(program.help.view.focusRingShown);
  desktop.ClickHelpClose(program);
  ASSERT_EQ(SimulatedPlatform(desktop).RevealRunningClock(std::chrono::seconds(5)),
            RevealOutcome::Shown);
  desktop.Settle();
  for (const FaceKey key : {FaceKey::End, FaceKey::Left, FaceKey::Enter}) {  // Exit, Help
    desktop.PressFaceKey(program, key);
  }
  ASSERT_TRUE(program.help.shown);
  EXPECT_TRUE(program.help.view.focusRingShown);
}

}  // namespace
}  // namespace tavorin
