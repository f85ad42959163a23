// What either program shows and stores, checked as it settles: the face over a
// few ticks, the store within the time an effect may take.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "support/clock_program.h"
#include "support/wait.h"

namespace tavorin::e2e {

// Whether the face of `window` shows one of `candidates()` within a few ticks; the
// candidates are worked out anew at each look.
template <typename Candidates>
::testing::AssertionResult FaceShows(support::ClockProgram& program,
                                     const support::ClockWindow& window, Candidates candidates) {
  std::string shown;
  std::vector<std::string> texts;
  const bool matched = program.Wait(
      [&] {
        shown = program.ReadClockFace(window).Text();
        texts = candidates();
        return std::find(texts.begin(), texts.end(), shown) != texts.end();
      },
      support::kTickTimeout);
  if (matched) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "face shows " << shown << ", expected " << texts.front() << " .. " << texts.back();
}

// Whether the face shows the current time, in `order`. The face may lag the clock
// by up to a second, and a second may turn between the screenshot and the reading
// of the clock after it.
inline ::testing::AssertionResult FaceShowsTheTime(support::ClockProgram& program,
                                                   const support::ClockWindow& window,
                                                   support::DateOrder order) {
  const std::time_t before = std::time(nullptr);
  return FaceShows(program, window, [&] {
    return support::FaceTextsBetween(before - 1, std::time(nullptr), order);
  });
}

// Whether the store comes to hold exactly `expected`.
inline ::testing::AssertionResult StoreBecomes(support::ClockProgram& program,
                                               const support::StoredSettings& expected) {
  std::optional<support::StoredSettings> stored;
  if (program.Wait([&] { return (stored = program.ReadStoredSettings()) == expected; },
                   support::kEffectTimeout)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "the store holds " << ::testing::PrintToString(stored)
                                       << "\nexpected " << ::testing::PrintToString(expected);
}

}  // namespace tavorin::e2e
