/*
 * Checks Median and Percentile on small unsorted samples, on the numbers 100 down to 1 and on no
 * values at all, which give no result. An even count takes the mean of the middle two: 4, 1, 3, 2
 * gives 2.5.
 */
#include "stats.h"

#include <gtest/gtest.h>

#include <vector>

namespace bench {
namespace {

struct Case {
  std::vector<double> values;
  double median;
  double p99;
};

TEST(StatsTest, MedianAndNearestRankPercentile) {
  const std::vector<Case> cases = {
      {{3}, 3, 3},
      {{4, 1, 3, 2}, 2.5, 4},
      {{5, 1, 9}, 5, 9},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Median(c.values), c.median);
    EXPECT_EQ(Percentile(c.values, 99), c.p99);
  }
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);
  EXPECT_EQ(Percentile(hundred, 99), 99);  // the 99th of 100, not the maximum
  EXPECT_FALSE(Median({}).has_value());
  EXPECT_FALSE(Percentile({}, 99).has_value());
}

}  // namespace
}  // namespace bench
