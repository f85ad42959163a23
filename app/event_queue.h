// Runs the platform's reports one at a time, each to its end before the next: a report
// made while one runs (from inside a Platform call that handler made) waits its turn.
// This is the one place that keeps the core from being re-entered; platforms report
// as their desktop tells them, without deferring anything themselves.
#pragma once

#include <deque>
#include <functional>

namespace tavorin {

class EventQueue {
 public:
  // Runs `report` now, or after the report running now and those queued before it.
  void Run(std::function<void()> report);

 private:
  std::deque<std::function<void()>> waiting_;
  bool running_ = false;
};

}  // namespace tavorin
