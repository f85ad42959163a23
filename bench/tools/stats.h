// Order statistics for the benchmark's figures.
#pragma once

#include <optional>
#include <vector>

namespace bench {

// The median (mean of the middle two for an even count); nothing for no values.
std::optional<double> Median(std::vector<double> values);

// The nearest-rank percentile `p` (0 < p <= 100); nothing for no values.
std::optional<double> Percentile(std::vector<double> values, double p);

}  // namespace bench
