// Face lag: for each whole second of the wall clock inside a measuring window, how long after
// that boundary the screen first showed the new second (or a later one).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "clock.h"

namespace bench {

struct LagSummary {
  std::vector<Nanos> lags;  // one per boundary the screen caught up with
  int boundaries = 0;       // whole seconds inside the window
  int skipped = 0;          // seconds the face jumped over (their lag is that of the next one)
  int missed = 0;           // seconds not shown by the end of the window
};

// For faces whose seconds can be read back: every reading of the seconds value counts.
class DecodedLag {
 public:
  DecodedLag(Nanos windowStart, Nanos windowEnd);

  // The face showed `second` (0-59) when read back at wall time `when`.
  void Showed(int second, Nanos when);
  [[nodiscard]] LagSummary Finish() const;

 private:
  Nanos start_;
  Nanos end_;
  std::optional<std::int64_t> shown_;  // whole wall-clock second on the face
  LagSummary summary_;
};

// For faces that cannot be decoded: each change of the pixels is taken as the new second, so
// the first change inside a second is that second's lag, and a second without one is missed.
class ChangedLag {
 public:
  ChangedLag(Nanos windowStart, Nanos windowEnd);

  void Changed(Nanos when);
  [[nodiscard]] LagSummary Finish() const;

 private:
  Nanos start_;
  Nanos end_;
  std::int64_t lastSecond_;
  LagSummary summary_;
};

}  // namespace bench
