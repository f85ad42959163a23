// When the one-clock claim cannot hold, and where any problem's note stands: the words
// and the place are the core's, told the same way on every program.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/problem_notice.h"
#include "tests/unit/clock_fixture.h"

namespace tavorin {
namespace {

// Both places share the face's left edge; the one below starts 4 pixels under its bottom and the
// one above ends at 4 over its top. A face of 100, 200, 411, 239 gives 100, 243 and 100, 196. The
// gap does not grow with the face: at 200 % it is still 4.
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
  // Stored places are twips, 15 to the pixel at this scale, so 1500 and 3000 put the face at 100,
  // 200, the numbers the checks below build on.
  Store("Left", "1500");
  Store("Top", "3000");
  desktop.saveProblem = {"HKEY_CURRENT_USER\\Software\\Tavorin", "access is denied"};
  ::testing::internal::CaptureStderr();
  Load();  // the start writes the keys the store lacks, and cannot
  (void)::testing::internal::GetCapturedStderr();
  // Stops the test here if no note was placed, since the lines below read through the optional.
  ASSERT_TRUE(program.notePlace.has_value());
  EXPECT_EQ(program.notePlace->below.x, 100);
  EXPECT_EQ(program.notePlace->below.y, 200 + kFaceHeight + kNoteGap);
  EXPECT_EQ(program.notePlace->above.y, 200 - kNoteGap);
}

// A failed claim is not a reason to end: the clock shows as usual and the desktop's own reason is
// set into the middle of the sentence.
TEST_F(OneClock, AClaimThatCannotBeKeptIsToldBesideTheFaceAndTheClockRuns) {
  desktop.claimProblem = "others may write in /run/user/1000";
  ::testing::internal::CaptureStderr();
  Load();
  const std::string told =
      "Tavorin cannot make sure only one clock runs on this display: others may write in "
      "/run/user/1000. A second start will open a second clock.";
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), told + "\n");
  // Comparing the whole list also proves that the note was given once; only the standard error's
  // copy ends in a newline.
  EXPECT_EQ(program.notes, std::vector<std::string>{told});
  EXPECT_TRUE(window.shown);
  EXPECT_FALSE(program.ended);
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
    SimulatedDesktop shared;
    SimulatedPlatform first{shared};
    Clock running(first);
    first.ReportTo(running);
    // The first clock has to load before the second, so that the claim is already held when the
    // second asks for it.
    first.Load();
    shared.revealAnswer = c.answer;
    // Taken after the first clock's load, because that start fills the empty store with defaults
    // and would otherwise look like the second one's writing.
    const auto storedBefore = shared.settings;
    SimulatedPlatform second{shared};
    Clock start(second);
    second.ReportTo(start);
    ::testing::internal::CaptureStderr();
    second.Load();
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.told);
    // The second start ends in every case, even when the running clock was shown and there is
    // nothing to tell.
    EXPECT_TRUE(second.program().ended);
    EXPECT_TRUE(second.program().notes.empty()) << "no face to stand beside: it never shows";
    EXPECT_EQ(shared.settings, storedBefore) << "the second start writes nothing";
  }
}

}  // namespace
}  // namespace tavorin
