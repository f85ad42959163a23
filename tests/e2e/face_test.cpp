// The clock window as only the Windows program shows it: a faked clock that
// Windows tells of a change, the window's styles and icon, the colour key pixel
// for pixel, and a tooltip shown by hovering. The shared cases are in scenarios_test.cpp.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>

#include "core/face_layout.h"
#include "harness/clock_test.h"

namespace tavorin::e2e {
namespace {

class FaceTest : public ClockTest {
 protected:
  [[nodiscard]] std::string OnlyWindowsShows() const override {
    return "the row reads Win32's window styles, icon and tooltip window through the probe, "
           "and fakes the time with libfaketime under Wine";
  }
};

TEST_P(FaceTest, ShowsAFakedClockAndFollowsItsChanges) {
  if (std::string_view(TAVORIN_E2E_LIBFAKETIME).empty()) {
    GTEST_SKIP() << "libfaketime is not installed";
  }
  // libfaketime, for tavorin.exe alone: the clock reads the time in this file
  // anew at every call, and runs on from it.
  const std::filesystem::path timeFile = session().evidence() / "faked-time";
  const auto setFakedTime = [&](const char* text) { std::ofstream(timeFile) << "@" << text; };
  const std::time_t launched = std::time(nullptr);
  setFakedTime("2000-07-08 12:34:56");
  ASSERT_NO_FATAL_FAILURE(StartClock({{"LD_PRELOAD", TAVORIN_E2E_LIBFAKETIME},
                                      {"FAKETIME_TIMESTAMP_FILE", timeFile.string()},
                                      {"FAKETIME_NO_CACHE", "1"},
                                      {"FAKETIME_DONT_FAKE_MONOTONIC", "1"}}));

  // The faked clock runs on from the time in the file; how far it has run is
  // at most how long ago the clock program was launched.
  const auto fakedTexts = [&](const char* text) {
    std::tm local{};
    strptime(text, "%Y-%m-%d %H:%M:%S", &local);
    local.tm_isdst = -1;
    const std::time_t start = std::mktime(&local);
    return FaceTextsBetween(start, start + (std::time(nullptr) - launched) + 1,
                            DateOrder::MonthFirst);
  };
  EXPECT_TRUE(FaceShows([&] { return fakedTexts("2000-07-08 12:34:56"); }));

  // Half a year back, as a user setting the clock would; Windows tells every
  // window with WM_TIMECHANGE.
  setFakedTime("2000-01-02 03:04:05");
  ASSERT_TRUE(session().probe().BroadcastTimeChange());
  EXPECT_TRUE(FaceShows([&] { return fakedTexts("2000-01-02 03:04:05"); }));
}

TEST_P(FaceTest, WindowIsATopMostPopupToolWindowWithTheClockIcon) {
  ASSERT_NO_FATAL_FAILURE(StartClock());
  const WindowInfo& window = clockWindow();

  EXPECT_EQ(window.title, kClockTitle);
  EXPECT_EQ(window.count, 1);
  EXPECT_EQ(window.style & (kWsPopup | kWsCaption), kWsPopup) << window.raw;
  EXPECT_EQ(window.exStyle & (kWsExToolWindow | kWsExLayered | kWsExTopMost),
            kWsExToolWindow | kWsExLayered | kWsExTopMost)
      << window.raw;
  EXPECT_FALSE(window.taskbar) << window.raw;
  // No border: the window is its client area, at the stored position (0, 0).
  EXPECT_EQ(window.clientWidth, kClockClientWidth);
  EXPECT_EQ(window.clientHeight, kClockClientHeight);
  EXPECT_EQ(window.left, 0);
  EXPECT_EQ(window.top, 0);
  EXPECT_EQ(window.right - window.left, kClockClientWidth);
  EXPECT_EQ(window.bottom - window.top, kClockClientHeight);

  // Wine answers no other process about a window's icon (WM_GETICON and the
  // class icon both fail across processes), but hands it on to X; it puts a
  // stock icon there for a window that has none.
  const std::optional<IconPixels> clockIcon =
      ReadIcoPixels(session().paths().assets / "clock.ico", 32);
  ASSERT_TRUE(clockIcon.has_value()) << "clock.ico has no 32 x 32 picture";
  const std::optional<IconPixels> shown =
      session().x().WindowIcon(session().x().TopLevelNamed(std::string(kClockTitle)), 32);
  ASSERT_TRUE(shown.has_value()) << "the clock's X window has no 32 x 32 icon";
  EXPECT_TRUE(shown->LooksLike(*clockIcon));
}

TEST_P(FaceTest, WhiteLetsTheDesktopThroughForSightAndPointer) {
  ASSERT_NO_FATAL_FAILURE(StartClock());
  const WindowInfo& window = clockWindow();
  EXPECT_TRUE(window.layered);
  EXPECT_EQ(window.layeredKey, 0xFFFFFFU);
  EXPECT_EQ(window.layeredFlags, kLwaColorKey);

  const Image screen = session().Capture();
  // The bottom-right corner of the screen is far from both windows.
  const Rgb desktop = screen.At(screen.width - 1, screen.height - 1);
  ASSERT_NE(desktop, kWhite) << "the desktop must differ from the colour key";

  // Right of the face and below it, the client area is white.
  const ScreenPoint origin = face();
  EXPECT_EQ(screen.At(origin.x + kClockClientWidth - 1, origin.y + 10), desktop);
  EXPECT_EQ(screen.At(origin.x + 100, origin.y + kClockClientHeight - 1), desktop);
  // The end caps: their white corner pixels vanish, every other pixel shows.
  for (const auto& [name, index] :
       {std::pair{"left_cap.bmp", kHideCell}, {"right_cap.bmp", kExitCell}}) {
    const Image cap = ReadBmp(session().paths().assets / name);
    const int left = origin.x + CellByIndex(index).left;
    int whites = 0;
    for (int y = 0; y < cap.height; ++y) {
      for (int x = 0; x < cap.width; ++x) {
        const bool white = cap.At(x, y) == kWhite;
        whites += white ? 1 : 0;
        EXPECT_EQ(screen.At(left + x, origin.y + y), white ? desktop : cap.At(x, y))
            << name << " pixel " << x << "," << y;
      }
    }
    EXPECT_GT(whites, 0) << name << " has no white corner to test";
  }

  // The pointer passes through white to the desktop, but not through the face.
  session().x().MoveTo({origin.x + 340, origin.y + 50});
  EXPECT_EQ(session().x().WindowUnderPointer(), 0U);
  session().x().MoveTo({origin.x, origin.y});  // the left cap's white corner
  EXPECT_EQ(session().x().WindowUnderPointer(), 0U);
  session().x().MoveTo(CellCentre(origin, kMoveCell));
  EXPECT_NE(session().x().WindowUnderPointer(), 0U);
}

TEST_P(FaceTest, HoveringACellShowsItsTip) {
  ASSERT_NO_FATAL_FAILURE(StartClock());
  for (const int cell : {kTopMostCell, kExitCell}) {
    session().x().MoveTo(CellCentre(face(), cell));
    EXPECT_TRUE(WaitUntil([&] { return session().probe().ShownTooltip(kClockClass) == cell; },
                          kEffectTimeout))
        << "cell " << cell << "\n"
        << session().probe().lastOutput();
  }
}

INSTANTIATE_TEST_SUITE_P(EveryProgram, FaceTest, EveryProgram(), RowName<FaceTest::ParamType>);

}  // namespace
}  // namespace tavorin::e2e
