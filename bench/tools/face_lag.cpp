/*
 * Turns readings of a clock face into lags behind the wall clock. Both classes store a lag for a
 * boundary once the face catches up with it, and Finish derives the boundary and missed counts
 * from the window.
 */
#include "face_lag.h"

namespace bench {

namespace {

// Start is excluded and end included, which matches the difference of whole seconds in
// BoundariesIn.
bool InWindow(std::int64_t second, Nanos start, Nanos end) {
  const Nanos boundary = second * kNanosPerSecond;
  return boundary > start && boundary <= end;
}

int BoundariesIn(Nanos start, Nanos end) {
  return static_cast<int>(SecondOf(end) - SecondOf(start));
}

LagSummary Finished(LagSummary summary, Nanos start, Nanos end) {
  summary.boundaries = BoundariesIn(start, end);
  summary.missed = summary.boundaries - static_cast<int>(summary.lags.size());
  return summary;
}

}  // namespace

DecodedLag::DecodedLag(Nanos windowStart, Nanos windowEnd) : start_(windowStart), end_(windowEnd) {}

void DecodedLag::Showed(int second, Nanos when) {
  // The latest wall-clock second, not after `when`, whose seconds value is `second`.
  const std::int64_t now = SecondOf(when);
  // The double modulo keeps the step back within 0 to 59: at second 120, a reading of 59 gives 61
  // % 60 = 1, so second 119.
  const std::int64_t shown = now - (((now - second) % 60) + 60) % 60;
  if (!shown_) {
    // The first reading yields no lag, because when that second appeared is unknown.
    shown_ = shown;
    return;
  }
  for (std::int64_t boundary = *shown_ + 1; boundary <= shown; ++boundary) {
    if (!InWindow(boundary, start_, end_)) continue;
    summary_.lags.push_back(when - boundary * kNanosPerSecond);
    // A jump from 10 to 12 gives boundaries 11 and 12 a lag up to the same moment, and 11 counts
    // as skipped.
    if (boundary < shown) ++summary_.skipped;
  }
  if (shown > *shown_) shown_ = shown;
}

LagSummary DecodedLag::Finish() const { return Finished(summary_, start_, end_); }

ChangedLag::ChangedLag(Nanos windowStart, Nanos windowEnd)
    : start_(windowStart), end_(windowEnd), lastSecond_(SecondOf(windowStart)) {}

void ChangedLag::Changed(Nanos when) {
  const std::int64_t second = SecondOf(when);
  if (second == lastSecond_ || !InWindow(second, start_, end_)) return;
  summary_.lags.push_back(when - second * kNanosPerSecond);
  lastSecond_ = second;
}

LagSummary ChangedLag::Finish() const { return Finished(summary_, start_, end_); }

}  // namespace bench
