// Waiting for a condition with a deadline, polling: never a fixed sleep.
#pragma once

#include <chrono>
#include <thread>

namespace tavorin::support {

// Deadlines are generous: a slow, loaded machine must pass, and a condition
// that holds ends the wait at once.
inline constexpr std::chrono::seconds kStartTimeout{45};
inline constexpr std::chrono::seconds kEffectTimeout{15};
// How long a busy machine may hold back the clock's next tick.
inline constexpr std::chrono::seconds kTickTimeout{5};

// True as soon as `condition()` holds; false when it still does not at the deadline.
template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds interval = std::chrono::milliseconds(100)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (true) {
    if (condition()) {
      return true;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    std::this_thread::sleep_for(interval);
  }
}

}  // namespace tavorin::support
