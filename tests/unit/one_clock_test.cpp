// When the one-clock claim cannot hold, and where any problem's note stands: the words
// and the place are the core's, told the same way on every program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/problem_notice.h"
#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

TEST(ProblemNote, StandsUnderTheWholeFaceFromItsLeftEndOrOverIt) {
  struct Case {
    PixelRect face;
    ProblemNotePlace place;
  };
  for (const Case& c : {Case{{0, 0, 311, 39}, {{0, 43}, {0, -4}}},
                        Case{{100, 200, 411, 239}, {{100, 243}, {100, 196}}},
                        Case{{-50, 1000, 572, 1078}, {{-50, 1082}, {-50, 996}}}}) {  // at 200 %
    const ProblemNotePlace place = NoteBeside(c.face);
    EXPECT_EQ(place.below.x, c.place.below.x);
    EXPECT_EQ(place.below.y, c.place.below.y);
    EXPECT_EQ(place.above.x, c.place.above.x);
    EXPECT_EQ(place.above.y, c.place.above.y);
  }
}

class OneClock : public ClockFixture {};

TEST_F(OneClock, AFailedSavesNoteStandsWhereTheRuleSaysBesideTheFaceWhereItIs) {
  Store("Left", "1500");
  Store("Top", "3000");
  platform.saveProblem = {"HKEY_CURRENT_USER\\Software\\Tavorin", "access is denied"};
  ::testing::internal::CaptureStderr();
  clock.OnClockLoad();
  (void)::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(platform.problemPlace.has_value());
  EXPECT_EQ(platform.problemPlace->below.x, 100);
  EXPECT_EQ(platform.problemPlace->below.y, 200 + kFaceHeight + kNoteGap);
  EXPECT_EQ(platform.problemPlace->above.y, 200 - kNoteGap);
}

TEST_F(OneClock, AClaimThatCannotBeKeptIsToldBesideTheFaceAndTheClockRuns) {
  platform.claimProblem = "others may write in /run/user/1000";
  ::testing::internal::CaptureStderr();
  clock.OnClockLoad();
  const std::string told =
      "Tavorin cannot make sure only one clock runs on this display: others may write in "
      "/run/user/1000. A second start will open a second clock.";
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), told + "\n");
  EXPECT_EQ(platform.problemsShown, std::vector<std::string>{told});
  EXPECT_TRUE(platform.clockVisible);
  EXPECT_FALSE(platform.ended);
}

TEST_F(OneClock, ASecondStartWhoseClockDoesNotComeIntoViewSaysWhyAndEnds) {
  struct Case {
    RevealOutcome answer = RevealOutcome::Shown;
    std::string told;  // on the standard error
  };
  for (const Case& c :
       {Case{RevealOutcome::Shown, ""},
        Case{RevealOutcome::NoAnswer,
             "Tavorin is already running on this display, but that clock did not answer within "
             "5 seconds: it may be stopped or hung. End it, then start Tavorin again.\n"},
        Case{RevealOutcome::Unreachable,
             "Tavorin is already running on this display, but that clock cannot be reached. End "
             "it, then start Tavorin again.\n"}}) {
    FakePlatform second;
    second.otherClockRunning = true;
    second.revealAnswer = c.answer;
    Clock start(second);
    ::testing::internal::CaptureStderr();
    start.OnClockLoad();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.told);
    EXPECT_TRUE(second.ended);
    EXPECT_TRUE(second.problemsShown.empty()) << "no face to stand beside: it never shows";
    EXPECT_TRUE(second.LogOf("WriteSetting").empty());
  }
}

}  // namespace
}  // namespace tavorin
