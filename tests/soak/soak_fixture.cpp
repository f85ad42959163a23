/*
 * Runs the real clock beside a model of it and compares the two. StartSoak has to come first: it
 * writes the settings, starts the clock on a faked time and builds the model and the gestures,
 * which the other methods use. The gestures act on the pointer and the model together, so the
 * model says where the window, the settings and the tooltips should be. The clock reacts some time
 * after its input, so the checks poll with a timeout where they wait for an effect.
 */
#include "soak/soak_fixture.h"

#include <algorithm>
#include <sstream>

#include "clock_window/twips.h"

namespace tavorin::soak {

namespace {

using e2e::DateOrder;
using e2e::kAboutClass;
using e2e::kClockClass;
using e2e::kEffectTimeout;
using e2e::kRunKey;
using e2e::kRunValue;
using e2e::WaitUntil;
using e2e::WindowInfo;

bool Same(ScreenPoint a, ScreenPoint b) { return a.x == b.x && a.y == b.y; }

std::string Text(ScreenPoint point) {
  std::ostringstream text;
  text << "(" << point.x << "," << point.y << ")";
  return text.str();
}

}  // namespace

void SoakTest::TearDown() {
  // The gestures were built on the session's X display and on the model, so they go before the
  // base class tears down its part.
  gestures_.reset();
  e2e::ClockTest::TearDown();
}

void SoakTest::StartSoak(const ExpectedClock& start, std::uint32_t seed,
                         std::chrono::microseconds pace) {
  // Tooltips wait for the double-click time before they come up. A long one
  // keeps them off the cells the soak is about to press (a press on a tooltip
  // never reaches the face); the clock itself has no use for double-clicks.
  session().registry().Set("HKCU\\Control Panel\\Mouse", "DoubleClickSpeed", "3000");
  // A kept place wins over the window's position: the store then holds a place the clock does not
  // open at, while start.window says where it should appear.
  const ScreenPoint saved = start.keptPlace.value_or(start.window);
  session().registry().SetAll(e2e::kSettingsKey,
                              {{"Left", std::to_string(saved.x * kTwipsPerPixel)},
                               {"Top", std::to_string(saved.y * kTwipsPerPixel)},
                               {"ShowAbout", std::to_string(start.showAbout)}});
  // The faked time has to exist before the clock starts, because it reaches the process through
  // the environment handed to StartClock.
  faked_ =
      std::make_unique<FakedClock>(TAVORIN_SOAK_LIBFAKETIME, session().evidence() / "time-offset");
  std::cout << "[soak] " << faked_->Describe() << std::endl;
  ASSERT_NO_FATAL_FAILURE(StartClock(faked_->Environment()));

  // The soak's pace applies only from here on; the start itself ran at the pace the display had
  // before.
  session().x().set_pace(pace);
  model_ = std::make_unique<ClockModel>(start);
  gestures_ = std::make_unique<Gestures>(session().x(), *model_, seed);
  xWindow_ = session().x().TopLevelNamed(std::string(kClockTitle));
  ASSERT_NE(xWindow_, 0U) << "no X window titled " << kClockTitle;
}

void SoakTest::WarmUp() {
  // At a hand's pace: under Wine the first press activates the clock in spite
  // of WS_EX_NOACTIVATE, and Wine then remakes its X window as a managed one
  // at the next move or change of band, dropping whatever input comes meanwhile.
  const std::chrono::microseconds soakPace = session().x().pace();
  session().x().set_pace(e2e::XDisplay::kHandPace);
  // Each of the three setting cells is tapped twice, with two different buttons, and help once.
  // Help comes last because the wait below needs its window to open.
  for (const auto& [cell, button] : {std::pair{kRunAtLogonCell, 1U},
                                     {kRunAtLogonCell, 3U},
                                     {kTopMostCell, 2U},
                                     {kTopMostCell, 1U},
                                     {kSwapCell, 3U},
                                     {kSwapCell, 1U},
                                     {kHelpCell, 1U}}) {
    gestures_->Tap(cell, button);
  }
  ASSERT_TRUE(
      WaitUntil([&] { return session().probe().Window(kAboutClass).visible; }, kEffectTimeout))
      << "the help cell did not open the help window";
  gestures_->Drag({300, 120}, 8);
  ASSERT_TRUE(WindowArrives());
  ShowAndHideTooltip(kSwapCell);
  // A fatal assertion returns only from the function it stands in, so this wrapper is what stops
  // the warm-up when the closing fails.
  ASSERT_NO_FATAL_FAILURE(CloseHelpWindow());
  session().x().set_pace(soakPace);
}

::testing::AssertionResult SoakTest::WindowArrives() {
  const ScreenPoint expected = model_->clock().window;
  std::optional<ScreenPoint> shown;
  const bool arrived = WaitUntil(
      [&] {
        // If the remembered window is gone, this attempt fails but leaves the new id in xWindow_
        // for the next poll, 5 ms later. The new id also serves later calls.
        shown = session().x().PositionOf(xWindow_);
        if (!shown) {
          xWindow_ = session().x().TopLevelNamed(std::string(kClockTitle));  // Wine made a new one
        }
        return shown && Same(*shown, expected);
      },
      kEffectTimeout, std::chrono::milliseconds(5));
  if (arrived) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "the clock window stands at " << (shown ? Text(*shown) : "nowhere")
         << ", the drags should have taken it to " << Text(expected) << "; latest actions:\n"
         << gestures_->Recent();
}

::testing::AssertionResult SoakTest::FaceShowsTheClocksTime() {
  // amerEuro set means the month is shown first.
  const DateOrder order = model_->clock().amerEuro ? DateOrder::MonthFirst : DateOrder::DayFirst;
  // The face is read at the place the model gives, so a window standing elsewhere fails here too.
  WindowInfo at;
  at.clientLeft = model_->clock().window.x;
  at.clientTop = model_->clock().window.y;
  std::string shown;
  std::vector<std::string> texts;
  if (WaitUntil(
          [&] {
            // The face is read before the accepted texts are worked out, and both are renewed at
            // each poll because time moves on between attempts. A match with one of the candidates
            // is enough.
            shown = session().ReadClockFace(at).Text();
            texts = faked_->Candidates(order);
            return std::find(texts.begin(), texts.end(), shown) != texts.end();
          },
          e2e::kTickTimeout)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "face shows " << shown << ", expected " << texts.back()
                                       << " (" << faked_->Describe() << ")";
}

// The order matters: the pointer is parked first, then settings and window are compared, and only
// then does the time change. The face is checked last, against the new time. The expectations do
// not stop at the first mismatch, so callers look at HasFailure afterwards.
void SoakTest::ExpectClockAgrees(const std::string& when, const std::string& jumpTo) {
  SCOPED_TRACE(when);
  gestures_->Park();
  const ExpectedClock& expected = model_->clock();
  ExpectStoreBecomes(expected.Store());
  EXPECT_EQ(session().registry().Value(kUserRunKey, kRunValue),
            expected.RunValue(e2e::QuotedWindowsPathOf(session().paths().exe)));
  // The program stands outside Program Files: the machine's Run key is never its place.
  EXPECT_EQ(session().registry().Value(kRunKey, kRunValue), std::nullopt);
  const WindowInfo window = session().probe().Window(kClockClass);
  EXPECT_TRUE(window.found && window.visible) << window.raw;
  EXPECT_EQ(Text({window.left, window.top}), Text(expected.window)) << window.raw;
  EXPECT_EQ(window.clientWidth, kClockClientWidth);
  EXPECT_EQ(window.clientHeight, kClockClientHeight);
  // Only the topmost bit is compared; the other extended style bits may be anything.
  EXPECT_EQ((window.exStyle & e2e::kWsExTopMost) != 0, expected.topMost) << window.raw;

  if (jumpTo.empty()) {
    faked_->BackToRealTime();
  } else {
    faked_->JumpTo(jumpTo);
  }
  // Going back to the real time counts as a change as well, so the total equals the number of
  // calls to this method.
  ++timeChanges_;
  // The broadcast tells the clock that the time has changed; the face is then given up to
  // kTickTimeout to show it.
  EXPECT_TRUE(session().probe().BroadcastTimeChange()) << session().probe().lastOutput();
  EXPECT_TRUE(FaceShowsTheClocksTime());
  // HasFailure covers the whole test so far, so an earlier failure prints the actions here too.
  if (HasFailure()) {
    std::cout << "latest actions:\n" << gestures_->Recent();
  }
}

void SoakTest::ExpectTooltipsAgree() {
  const ExpectedClock& expected = model_->clock();
  e2e::ToolTexts tips = session().probe().Tooltips(kClockClass);
  EXPECT_EQ(tips[kRunAtLogonCell], expected.startup ? kTipRunManually : kTipRunAtLogon);
  EXPECT_EQ(tips[kTopMostCell], expected.topMost ? kTipNotTopMost : kTipTopMost);
  for (const int cell : {6, 7, 8, 9}) {
    // Cells 6 and 7 form one pair, 8 and 9 the other. With amerEuro set, cell 6 gives true == true
    // and expects the month tip, while cell 8 gives false == true and expects the day tip; with it
    // clear, the pairs change places.
    EXPECT_EQ(tips[cell], (cell < 8) == expected.amerEuro ? kTipMonth : kTipDay) << "cell " << cell;
  }
}

void SoakTest::ShowAndHideTooltip(int cell) {
  gestures_->Hover(cell);
  EXPECT_TRUE(WaitUntil([&] { return session().probe().ShownTooltip(kClockClass) == cell; },
                        kEffectTimeout))
      << "no tooltip for cell " << cell << "\n"
      << session().probe().lastOutput();
  gestures_->Park();
  // A negative cell number means that no tooltip is showing.
  EXPECT_TRUE(
      WaitUntil([&] { return session().probe().ShownTooltip(kClockClass) < 0; }, kEffectTimeout))
      << session().probe().lastOutput();
}

void SoakTest::CloseHelpWindow() {
  // If the close request fails, the method returns here and the model goes on expecting an open
  // help window.
  ASSERT_TRUE(session().probe().Close(kAboutClass)) << session().probe().lastOutput();
  EXPECT_TRUE(
      WaitUntil([&] { return !session().probe().Window(kAboutClass).visible; }, kEffectTimeout));
  // No gesture closed the window, so the model has to be told, or the next comparison of helpShown
  // would be wrong.
  model_->HelpClosed();
}

std::optional<e2e::GuiCounts> SoakTest::Count() { return session().probe().Gui(kClockClass); }

}  // namespace tavorin::soak
