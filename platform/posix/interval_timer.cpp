/*
 * Runs a repeating timer on the monotonic clock, so that setting the wall clock does not move its
 * expiries. Start programs the first expiry and the period in one call, and Consume reads the
 * kernel's count of expiries, which also resets it.
 */
#include "platform/posix/interval_timer.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>

namespace tavorin::posix {

namespace {

timespec FromNanoseconds(std::chrono::nanoseconds span) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(span);
  timespec value{};
  value.tv_sec = static_cast<time_t>(seconds.count());
  // The rest after whole seconds stays below 1,000,000,000, as tv_nsec requires: 1500 ms becomes 1
  // s and 500,000,000 ns.
  value.tv_nsec = static_cast<long>((span - seconds).count());
  return value;
}

}  // namespace

IntervalTimer::IntervalTimer()
    : fd_(::timerfd_create(CLOCK_MONOTONIC, TFD_NONBLOCK | TFD_CLOEXEC)) {}

bool IntervalTimer::Start(std::uint32_t milliseconds, std::chrono::nanoseconds alreadyPassed) {
  const std::chrono::nanoseconds interval = std::chrono::milliseconds(milliseconds);
  // A zero first expiry would stop the timer instead: one nanosecond is "now".
  const std::chrono::nanoseconds first =
      std::max(interval - alreadyPassed, std::chrono::nanoseconds(1));
  // With 1000 ms and 300 ms already passed, the first expiry comes in 700 ms.
  itimerspec every{};
  every.it_value = FromNanoseconds(first);
  every.it_interval = FromNanoseconds(interval);
  return ::timerfd_settime(fd_.Get(), 0, &every, nullptr) == 0;
}

void IntervalTimer::Stop() {
  // A zero it_value disarms the timer.
  const itimerspec stopped{};
  ::timerfd_settime(fd_.Get(), 0, &stopped, nullptr);
}

bool IntervalTimer::Consume() {
  std::uint64_t expirations = 0;
  return ::read(fd_.Get(), &expirations, sizeof(expirations)) ==
             static_cast<ssize_t>(sizeof(expirations)) &&
         expirations > 0;
}

}  // namespace tavorin::posix
