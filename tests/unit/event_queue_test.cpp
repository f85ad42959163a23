#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "app/clock.h"
#include "app/event_queue.h"
#include "platform/fake/fake_platform.h"

namespace tavorin {
namespace {

// A desktop that reports the lost pointer from inside the call that hid the window, as
// the Win32 window system does (WM_CAPTURECHANGED within ShowWindow) and an X server may.
class ReportingAtOnce final : public FakePlatform {
 public:
  PlatformEvents* events = nullptr;
  void HideClockWindow() override {
    FakePlatform::HideClockWindow();
    if (pointerLost) {
      pointerLost = false;
      Record("report OnPointerLost");
      events->OnPointerLost();
    }
  }
};

TEST(EventQueue, AReportFromInsideAPlatformCallRunsAfterTheHandlerThatMadeIt) {
  ReportingAtOnce platform;
  Clock clock{platform};
  platform.events = &clock;
  clock.OnClockLoad();
  const PixelRect cap = clock.Main().Face().CellBounds(kHideCell);
  const PixelPoint inWindow{cap.left + 1, cap.top + 1};
  platform.log.clear();
  clock.OnPointerPress(PointerButton::Left,
                       {inWindow, {platform.position.x + inWindow.x, platform.position.y + 1}});
  // The press's handler ran to its end (the timed hide armed) before the loss was
  // handled (the press let go).
  const std::vector<std::string> expected{"HoldPointer on", "HideClockWindow",
                                          "report OnPointerLost",
                                          "SetTimerInterval TimedHide 10000", "HoldPointer off"};
  EXPECT_EQ(platform.log, expected);
  EXPECT_FALSE(platform.pointerHeld);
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
