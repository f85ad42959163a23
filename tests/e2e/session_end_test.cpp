// A logoff, a shutdown or a close while the user drags the face: the place the
// window stands at is what the store keeps, as the release would have kept it.
#include <gtest/gtest.h>

#include <string>

#include "core/face_layout.h"
#include "harness/clock_test.h"

namespace tavorin::e2e {
namespace {

enum class Ending { kLogoff, kClose };

struct EndingCase {
  const char* name;
  Ending ending;
};

void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }

class SessionEndTest : public WindowsRowTest<EndingCase> {
 protected:
  [[nodiscard]] std::string OnlyWindowsShows() const override {
    return "the row sends WM_ENDSESSION and WM_CLOSE through the probe";
  }
};

TEST_P(SessionEndTest, DuringADragStoresWhereTheWindowStands) {
  session().registry().SetAll(kSettingsKey, {{"Left", "0"}, {"Top", "0"}, {"ShowAbout", "0"}});
  ASSERT_NO_FATAL_FAILURE(StartClock());
  const ScreenPoint grab = CellCentre(face(), kMoveCell);
  session().x().MoveTo(grab);
  session().x().Press(XDisplay::kLeftButton);
  for (int step = 1; step <= 10; ++step) {
    session().x().MoveTo({grab.x + 20 * step, grab.y + 20 * step});
  }
  WindowInfo moved;
  ASSERT_TRUE(WaitUntil(
      [&] {
        moved = session().probe().Window(kClockClass);
        return moved.left == clockWindow().left + 200 && moved.top == clockWindow().top + 200;
      },
      kEffectTimeout))
      << "the window did not follow the drag: " << moved.raw;

  if (Case().ending == Ending::kLogoff) {
    EXPECT_TRUE(session().probe().EndSession(kClockClass)) << "the clock held up the logoff";
  } else {
    ASSERT_TRUE(session().probe().Close(kClockClass));
  }
  EXPECT_TRUE(session().ClockEnds(kEffectTimeout)) << session().ClockState();
  session().x().Release(XDisplay::kLeftButton);
  // The store counts from the primary monitor's corner, where (0, 0) put the window.
  EXPECT_EQ(session().registry().Value(kSettingsKey, "Left"), "3000");
  EXPECT_EQ(session().registry().Value(kSettingsKey, "Top"), "3000");
}

INSTANTIATE_TEST_SUITE_P(Endings, SessionEndTest,
                         EveryProgramWith(::testing::Values(EndingCase{"Logoff", Ending::kLogoff},
                                                            EndingCase{"Close", Ending::kClose})),
                         RowName<SessionEndTest::ParamType>);

}  // namespace
}  // namespace tavorin::e2e
