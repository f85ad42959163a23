#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/clock.h"
#include "app/event_queue.h"
#include "platform/simulated/simulated_platform.h"

namespace tavorin {
namespace {

// The simulated desktop reports the lost pointer from inside the call that hid the
// window, as the Win32 window system does (WM_CAPTURECHANGED within ShowWindow) and an X
// server may; this one also notes when the report arrives against the calls around it.
class NotingDesktop final : public simulated::SimulatedPlatform {
 public:
  using SimulatedPlatform::SimulatedPlatform;
  std::vector<std::string> noted;
  void HideClockWindow() override {
    noted.emplace_back("hide begins");
    SimulatedPlatform::HideClockWindow();
    noted.emplace_back("hide ends");
  }
  void SetTimerInterval(Timer timer, std::uint32_t milliseconds) override {
    if (timer == Timer::TimedHide && milliseconds > 0) {
      noted.emplace_back("timed hide armed");
    }
    SimulatedPlatform::SetTimerInterval(timer, milliseconds);
  }
  void HoldPointer(bool hold) override {
    noted.emplace_back(hold ? "pointer held" : "pointer let go");
    SimulatedPlatform::HoldPointer(hold);
  }
};

TEST(EventQueue, AReportFromInsideAPlatformCallRunsAfterTheHandlerThatMadeIt) {
  simulated::SimulatedDesktop desktop;
  NotingDesktop platform{desktop};
  Clock clock{platform};
  platform.ReportTo(clock);
  platform.Load();
  const PixelRect cap = clock.Main().Face().CellBounds(kHideCell);
  const PixelPoint inWindow{cap.left + 1, cap.top + 1};
  const PixelPoint place = platform.program().clock.place;
  platform.noted.clear();
  // Straight from the desktop's event thread, as a platform reports a press.
  clock.OnPointerPress(PointerButton::Left,
                       {inWindow, {place.x + inWindow.x, place.y + inWindow.y}});
  // The press's handler ran to its end (the timed hide armed) before the loss was
  // handled (the press let go), though the desktop reported it inside the hide.
  const std::vector<std::string> expected{"pointer held", "hide begins", "hide ends",
                                          "timed hide armed", "pointer let go"};
  EXPECT_EQ(platform.noted, expected);
  EXPECT_FALSE(platform.program().holdsPointer);
  EXPECT_FALSE(platform.program().clock.shown);
}

TEST(EventQueue, ReportsQueuedWhileOneRunsRunInTheOrderMadeAndTheQueueTakesMoreAfterAThrow) {
  EventQueue queue;
  std::vector<int> ran;
  queue.Run([&] {
    queue.Run([&] { ran.push_back(2); });
    queue.Run([&] {
      queue.Run([&] { ran.push_back(4); });
      ran.push_back(3);
    });
    ran.push_back(1);
  });
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 3, 4}));

  EXPECT_THROW(queue.Run([] { throw std::runtime_error("handler failed"); }), std::runtime_error);
  queue.Run([&] { ran.push_back(5); });
  EXPECT_EQ(ran.back(), 5);
}

}  // namespace
}  // namespace tavorin
