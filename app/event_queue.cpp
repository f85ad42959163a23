#include "app/event_queue.h"

#include <utility>

namespace tavorin {

void EventQueue::Run(std::function<void()> report) {
  waiting_.push_back(std::move(report));
  if (running_) {
    return;
  }
  running_ = true;
  // Whatever a report throws, the queue takes reports again afterwards.
  struct Done {
    bool& running;
    ~Done() { running = false; }
  } done{running_};
  while (!waiting_.empty()) {
    std::function<void()> next = std::move(waiting_.front());
    waiting_.pop_front();
    next();
  }
}

}  // namespace tavorin
