// A scale or monitor change leaves the clock partly off its monitor, its Move cell still
// on it: the whole face fits there, so it is shown whole.
#include <gtest/gtest.h>

#include "core/face_layout.h"
#include "pictures/scaled_face.h"
#include "tests/win32/win32_fixture.h"

namespace tavorin::win32 {
namespace {

class ClockWindowDisplayChange : public Win32Fixture {
 protected:
  HWND Clock() const { return platform.ClockHandle(); }

  // Starts the clock and puts the face's right end (the Exit cell) `past` pixels beyond
  // the right edge of its monitor's work area (inside it when negative); its Move cell,
  // near the middle, stays on it. The work area.
  RECT PlaceRightEnd(int past) {
    clock.OnClockLoad();
    const RECT area = WorkArea();
    platform.MoveWindowTo(
        PixelPoint{area.right - main.Face().CellBounds(kExitCell).right + past, 200});
    return area;
  }

  // The visible face on the screen: from the Hide cell's left to the Exit cell's right.
  RECT Face() const {
    const PixelPoint corner = platform.WindowPosition();
    const PixelRect hide = main.Face().CellBounds(kHideCell);
    const PixelRect exit = main.Face().CellBounds(kExitCell);
    return RECT{corner.x + hide.left, corner.y + hide.top, corner.x + exit.right,
                corner.y + exit.bottom};
  }

  RECT WorkArea() const {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    GetMonitorInfoW(MonitorFromWindow(Clock(), MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
  }

  ::testing::AssertionResult ShownWhole(const RECT& area) const {
    const RECT window = Face();
    if (window.left >= area.left && window.top >= area.top && window.right <= area.right &&
        window.bottom <= area.bottom) {
      return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the face stands at " << window.left << "," << window.top << "-" << window.right
           << "," << window.bottom << ", the work area is " << area.left << "," << area.top << "-"
           << area.right << "," << area.bottom;
  }
};

// Grown by the new scale, the face would reach past the monitor's edge; its Move cell
// stays on the monitor.
TEST_F(ClockWindowDisplayChange, AScaleChangeShowsTheWholeFace) {
  const RECT area = PlaceRightEnd(-50);
  ASSERT_TRUE(ShownWhole(area));
  RECT now{};
  GetWindowRect(Clock(), &now);
  const pictures::Scale scale(150);
  RECT suggested{now.left, now.top, now.left + pictures::ScaledClientWidth(scale),
                 now.top + pictures::ScaledClientHeight(scale)};
  SendMessageW(Clock(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));
  EXPECT_TRUE(ShownWhole(area));
  EXPECT_EQ(Face().right, area.right) << "moved only as far as needed";
}

TEST_F(ClockWindowDisplayChange, AMonitorChangeShowsTheWholeFace) {
  const RECT area = PlaceRightEnd(100);
  ASSERT_FALSE(ShownWhole(area)) << "the clock must start partly off its monitor";
  SendMessageW(Clock(), WM_DISPLAYCHANGE, 32, MAKELPARAM(area.right, area.bottom));
  EXPECT_TRUE(ShownWhole(area));
  EXPECT_EQ(Face().right, area.right) << "moved only as far as needed";
}

}  // namespace
}  // namespace tavorin::win32
