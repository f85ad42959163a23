#include "platform/posix/interval_timer.h"

#include <poll.h>
#include <sys/timerfd.h>

#include <gtest/gtest.h>

#include <chrono>

namespace tavorin::posix {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;

nanoseconds ToNanoseconds(const timespec& value) {
  return std::chrono::seconds(value.tv_sec) + nanoseconds(value.tv_nsec);
}

struct Armed {
  nanoseconds first;
  nanoseconds every;
};

Armed ArmedAs(const IntervalTimer& timer) {
  itimerspec value{};
  EXPECT_EQ(::timerfd_gettime(timer.Fd(), &value), 0);
  return {ToNanoseconds(value.it_value), ToNanoseconds(value.it_interval)};
}

// The first wait is shortened by the time already gone since the clock was read;
// the interval after it is the whole one. Only upper bounds are checked: time
// passes between the start and the look.
TEST(IntervalTimerTest, TheFirstWaitCountsFromTheMomentGiven) {
  struct Case {
    int interval;
    int passed;
    milliseconds firstAtMost;
  };
  const Case cases[] = {
      {1000, 0, milliseconds(1000)},
      {1000, 400, milliseconds(600)},
      {997, 3, milliseconds(994)},
  };
  for (const Case& c : cases) {
    IntervalTimer timer;
    ASSERT_GE(timer.Fd(), 0);
    ASSERT_TRUE(timer.Start(static_cast<std::uint32_t>(c.interval), milliseconds(c.passed)));
    const Armed armed = ArmedAs(timer);
    EXPECT_GT(armed.first, nanoseconds(0)) << c.interval << " ms, " << c.passed << " ms gone";
    EXPECT_LE(armed.first, c.firstAtMost) << c.interval << " ms, " << c.passed << " ms gone";
    EXPECT_EQ(armed.every, milliseconds(c.interval));
  }
}

TEST(IntervalTimerTest, AWaitAlreadyOverExpiresAtOnceAndStopStopsIt) {
  IntervalTimer timer;
  ASSERT_GE(timer.Fd(), 0);
  EXPECT_FALSE(timer.Consume());  // never started: nothing to take, and no blocking

  // More gone than the interval: due now, not disarmed (a zero wait would stop it).
  ASSERT_TRUE(timer.Start(5, milliseconds(50)));
  pollfd watched{timer.Fd(), POLLIN, 0};
  ASSERT_EQ(::poll(&watched, 1, 5000), 1);
  EXPECT_TRUE(timer.Consume());

  timer.Stop();
  const Armed armed = ArmedAs(timer);
  EXPECT_EQ(armed.first, nanoseconds(0));
  EXPECT_EQ(armed.every, nanoseconds(0));
  EXPECT_FALSE(timer.Consume());
}

}  // namespace
}  // namespace tavorin::posix
