// The lag arithmetic of the benchmark: which boundaries count, what a late, skipped or missing
// second does to the figures, and the wrap of the seconds value at the minute.
#include "face_lag.h"

#include <gtest/gtest.h>

#include <vector>

namespace bench {
namespace {

constexpr Nanos kS = kNanosPerSecond;
constexpr Nanos kMs = kNanosPerMs;
// 1,699,999,980 is 60 x 28,333,333, so offsets from here fall on the face's seconds directly: 59 s
// shows 59 and 60 s shows 0 again.
constexpr Nanos kBase = 1'699'999'980 * kS;  // a whole minute: second 0 on the face

// One look at the face: the seconds value it showed, 0-59, and the moment it was seen.
struct Reading {
  int second;
  Nanos when;  // since kBase
};

// A window, the readings made around it and the figures expected. A skipped second still has an
// entry in `lags`, measured to the later reading that passed it; a missed one has none.
struct DecodedCase {
  const char* name;
  Nanos start;  // window, since kBase
  Nanos end;
  std::vector<Reading> readings;
  std::vector<Nanos> lags;
  int boundaries;
  int skipped;
  int missed;
};

class DecodedLagTest : public ::testing::TestWithParam<DecodedCase> {};

TEST_P(DecodedLagTest, Figures) {
  const DecodedCase& c = GetParam();
  DecodedLag lag(kBase + c.start, kBase + c.end);
  // Readings are fed in time order, and Finish is called once after the last of them.
  for (const Reading& reading : c.readings) lag.Showed(reading.second, kBase + reading.when);
  const LagSummary summary = lag.Finish();
  EXPECT_EQ(summary.lags, c.lags);
  EXPECT_EQ(summary.boundaries, c.boundaries);
  EXPECT_EQ(summary.skipped, c.skipped);
  EXPECT_EQ(summary.missed, c.missed);
}

// Two cases part skipped from missed. In jump_over_a_second the face goes from 0 to 2 at 2.010 s:
// second 1 is skipped with a lag of 1.010 s, second 2 lags 10 ms. In second_never_shown nothing
// follows the reading of 1, so boundary 2 is missed and adds no lag. Where the reading goes from
// 59 to 1, boundary 0 lies before the window's start at 200 ms and counts neither as a boundary
// nor as skipped.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodedLagTest,
    ::testing::Values(
        DecodedCase{
            "on_time",
            500 * kMs,
            3500 * kMs,
            {{0, 500 * kMs}, {1, kS + 4 * kMs}, {2, 2 * kS + 6 * kMs}, {3, 3 * kS + 5 * kMs}},
            {4 * kMs, 6 * kMs, 5 * kMs},
            3,
            0,
            0},
        DecodedCase{"repeated_readings_count_once",
                    500 * kMs,
                    1500 * kMs,
                    {{0, 500 * kMs}, {0, 900 * kMs}, {1, kS + 3 * kMs}, {1, kS + 9 * kMs}},
                    {3 * kMs},
                    1,
                    0,
                    0},
        DecodedCase{"boundary_before_the_window_is_not_counted",
                    200 * kMs,
                    1500 * kMs,
                    {{59, 200 * kMs}, {1, kS + 7 * kMs}},
                    {7 * kMs},
                    1,
                    0,
                    0},
        DecodedCase{"jump_over_a_second",
                    500 * kMs,
                    2500 * kMs,
                    {{0, 500 * kMs}, {2, 2 * kS + 10 * kMs}},
                    {kS + 10 * kMs, 10 * kMs},
                    2,
                    1,
                    0},
        DecodedCase{"second_never_shown",
                    500 * kMs,
                    2500 * kMs,
                    {{0, 500 * kMs}, {1, kS + 2 * kMs}},
                    {2 * kMs},
                    2,
                    0,
                    1},
        DecodedCase{"wraps_at_the_minute",
                    59 * kS + 500 * kMs,
                    60 * kS + 500 * kMs,
                    {{59, 59 * kS + 500 * kMs}, {0, 60 * kS + 3 * kMs}},
                    {3 * kMs},
                    1,
                    0,
                    0},
        DecodedCase{"boundary_after_the_window_is_not_counted",
                    500 * kMs,
                    1500 * kMs,
                    {{0, 500 * kMs}, {1, kS + 1 * kMs}, {2, 2 * kS + 1 * kMs}},
                    {1 * kMs},
                    1,
                    0,
                    0}),
    [](const auto& info) { return info.param.name; });

TEST(ChangedLagTest, FirstChangeInEachSecondIsItsLagAndSilentSecondsAreMissed) {
  // The window from 0.5 s to 3.5 s holds the boundaries at 1, 2 and 3 s.
  ChangedLag lag(kBase + 500 * kMs, kBase + 3500 * kMs);
  lag.Changed(kBase + 700 * kMs);      // before the first boundary: not a new second
  lag.Changed(kBase + kS + 5 * kMs);   // second 1
  lag.Changed(kBase + kS + 40 * kMs);  // a second change in second 1: ignored
  // Nothing changed during second 2, so it is missed. This change belongs to second 3 alone, with
  // a lag of 8 ms; second 2 gets no long lag from it, unlike a skipped second among decoded
  // readings.
  lag.Changed(kBase + 3 * kS + 8 * kMs);
  const LagSummary summary = lag.Finish();
  EXPECT_EQ(summary.lags, (std::vector<Nanos>{5 * kMs, 8 * kMs}));
  EXPECT_EQ(summary.boundaries, 3);
  EXPECT_EQ(summary.missed, 1);
}

}  // namespace
}  // namespace bench
