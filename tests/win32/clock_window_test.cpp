#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "core/face_layout.h"
#include "pictures/scaled_face.h"
#include "platform/win32/window_base.h"
#include "tests/win32/win32_fixture.h"

namespace tavorin::win32 {
namespace {

class ClockWindowTest : public Win32Fixture {
 protected:
  HWND Clock() const { return platform.ClockHandle(); }
  // Cell `cell` as the face model has it, saying `text`, handed to the platform.
  void SetTooltip(int cell, const std::string& text) {
    FaceCellView view = main.Face().View(cell);
    view.tooltip = text;
    platform.UpdateFaceCells({view});
  }

  // The tooltip window of the clock's thread, or nothing.
  static HWND Tooltip() {
    HWND tooltip = nullptr;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) -> BOOL {
          wchar_t name[64] = {};
          GetClassNameW(window, name, 64);
          if (std::wstring(name) == TOOLTIPS_CLASSW) {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&tooltip));
    return tooltip;
  }

  std::wstring TooltipText(int cell) {
    HWND tooltip = Tooltip();
    if (tooltip == nullptr) return L"<no tooltip window>";
    wchar_t text[128] = {};
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = Clock();
    tool.uId = static_cast<UINT_PTR>(cell);
    tool.lpszText = text;
    SendMessageW(tooltip, TTM_GETTEXTW, 128, reinterpret_cast<LPARAM>(&tool));
    return text;
  }

  // The rectangle of the tool the tooltip keeps for `cell`.
  RECT ToolRect(int cell) {
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.hwnd = Clock();
    tool.uId = static_cast<UINT_PTR>(cell);
    SendMessageW(Tooltip(), TTM_GETTOOLINFOW, 0, reinterpret_cast<LPARAM>(&tool));
    return tool.rect;
  }

  // The pointer at face pixel (x, y), as a hand gives it: the cursor placed there, then
  // a button going down or up (`button`: MOUSEEVENTF_*DOWN or *UP), or only a move (0),
  // through the window system's input queue, so that every message carries the
  // buttons really held.
  void Pointer(DWORD button, int x, int y) {
    RECT window{};
    GetWindowRect(Clock(), &window);
    SetCursorPos(window.left + x, window.top + y);
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = button != 0 ? button : MOUSEEVENTF_MOVE;
    SendInput(1, &input, sizeof(input));
    Drain();
  }
};

TEST_F(ClockWindowTest, BorderlessToolWindowWithItsTitleIconAndClientArea) {
  const LONG style = Style(Clock());
  EXPECT_TRUE(style & WS_POPUP);
  EXPECT_FALSE(style & WS_CAPTION);
  EXPECT_FALSE(style & WS_THICKFRAME);
  EXPECT_TRUE(ExStyle(Clock()) & WS_EX_TOOLWINDOW);  // no task-bar button
  EXPECT_FALSE(ExStyle(Clock()) & WS_EX_APPWINDOW);
  RECT client{};
  GetClientRect(Clock(), &client);
  EXPECT_EQ(client.right, 378);
  EXPECT_EQ(client.bottom, 69);
  EXPECT_EQ(Title(Clock()), L"Form1");
  EXPECT_NE(SendMessageW(Clock(), WM_GETICON, ICON_BIG, 0), 0);
  EXPECT_FALSE(IsWindowVisible(Clock()));  // hidden until start-up shows it
}

TEST_F(ClockWindowTest, StartUpMakesWhiteSeeThroughAndShowsTheWindowTopMost) {
  clock.OnClockLoad();
  EXPECT_TRUE(ExStyle(Clock()) & WS_EX_LAYERED);
  COLORREF key = 0;
  BYTE alpha = 0;
  DWORD flags = 0;
  ASSERT_TRUE(GetLayeredWindowAttributes(Clock(), &key, &alpha, &flags));
  EXPECT_EQ(key, RGB(255, 255, 255));
  EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY));
  EXPECT_TRUE(IsWindowVisible(Clock()));
  EXPECT_TRUE(ExStyle(Clock()) & WS_EX_TOPMOST);
  EXPECT_NE(GetForegroundWindow(), Clock());  // shown without taking the focus
}

TEST_F(ClockWindowTest, TopMostBandFollowsTheFlag) {
  platform.SetTopMostBand(true);
  EXPECT_TRUE(ExStyle(Clock()) & WS_EX_TOPMOST);
  EXPECT_TRUE(IsWindowVisible(Clock()));
  platform.SetTopMostBand(false);
  EXPECT_FALSE(ExStyle(Clock()) & WS_EX_TOPMOST);
  platform.HideClockWindow();
  platform.SetTopMostBand(true);  // also shows a hidden window
  EXPECT_TRUE(IsWindowVisible(Clock()));
}

// The tooltips are made once the face is first painted, with the texts given by then.
TEST_F(ClockWindowTest, EveryCellHasItsTooltipOnceTheFaceShowsAndRunTimeTextsReplaceThem) {
  clock.OnClockLoad();
  EXPECT_EQ(Tooltip(), nullptr);
  SetTooltip(14, "Run Manually");  // kept until the tooltips exist
  ASSERT_TRUE(PumpUntil([] { return Tooltip() != nullptr; }));
  EXPECT_EQ(TooltipText(14), L"Run Manually");
  SetTooltip(14, "Run When Windows Starts Up");
  const std::pair<int, const wchar_t*> expected[] = {{0, L"Hour"},
                                                     {1, L"Hour"},
                                                     {2, L"Minute"},
                                                     {3, L"Minute"},
                                                     {4, L"Second"},
                                                     {5, L"Second"},
                                                     {6, L"Month"},
                                                     {7, L"Month"},
                                                     {8, L"Day"},
                                                     {9, L"Day"},
                                                     {10, L"Year"},
                                                     {13, L"Year"},
                                                     {14, L"Run When Windows Starts Up"},
                                                     {15, L"Make Not Always On Top"},
                                                     {16, L"Move"},
                                                     {17, L"Swap Day And Month"},
                                                     {18, L"Help"},
                                                     {19, L"Hide For 10 Seconds"},
                                                     {20, L"Exit"}};
  for (const auto& [cell, text] : expected) {
    EXPECT_EQ(TooltipText(cell), text) << cell;
  }
  SetTooltip(14, "Run Manually");
  EXPECT_EQ(TooltipText(14), L"Run Manually");
}

// Loaded by hand, the common controls are still the copy the manifest names, as the
// loader gave a program that imported them: version 6, with the themed look.
TEST_F(ClockWindowTest, TheTooltipsComeFromTheManifestsCommonControls) {
  clock.OnClockLoad();
  ASSERT_TRUE(PumpUntil([] { return Tooltip() != nullptr; }));
  // By its bare name: the manifest's redirection answers, as for the program's imports.
  HMODULE library = GetModuleHandleW(L"comctl32.dll");
  ASSERT_NE(library, nullptr);
  wchar_t path[MAX_PATH]{};
  ASSERT_GT(GetModuleFileNameW(library, path, MAX_PATH), 0u);
  std::wstring lower(path);
  CharLowerW(lower.data());
  EXPECT_NE(lower.find(L"\\winsxs\\"), std::wstring::npos) << path;
  EXPECT_NE(lower.find(L"microsoft.windows.common-controls_6595b64144ccf1df_6.0."),
            std::wstring::npos)
      << path;
}

TEST_F(ClockWindowTest, TheHideTimerShowsTheClockAndAStoppedOneNever) {
  platform.HideClockWindow();
  platform.SetTimerInterval(Timer::TimedHide, 100);
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(Clock()) != FALSE; }));

  platform.HideClockWindow();
  platform.SetTimerInterval(Timer::TimedHide, 100);
  platform.SetTimerInterval(Timer::TimedHide, 0);
  // A timer of the test's own, four of the hide timer's intervals away, marks the time.
  static bool marked;
  marked = false;
  const UINT_PTR mark =
      SetTimer(nullptr, 0, 400, [](HWND, UINT, UINT_PTR, DWORD) { marked = true; });
  ASSERT_NE(mark, 0u);
  ASSERT_TRUE(PumpUntil([] { return marked; }));
  KillTimer(nullptr, mark);
  EXPECT_FALSE(IsWindowVisible(Clock()));
}

TEST_F(ClockWindowTest, PositionIsTheWindowsTopLeftInPixels) {
  platform.MoveWindowTo(PixelPoint{100, -50});
  RECT rect{};
  GetWindowRect(Clock(), &rect);
  EXPECT_EQ(rect.left, 100);
  EXPECT_EQ(rect.top, -50);
  EXPECT_EQ(platform.WindowPosition().x, 100);
  EXPECT_EQ(platform.WindowPosition().y, -50);
}

TEST_F(ClockWindowTest, PressOnACellReachesItsCommandAndReleaseSaves) {
  clock.OnClockLoad();
  const FaceCell& swap = CellByIndex(kSwapCell);
  Pointer(MOUSEEVENTF_RIGHTDOWN, swap.left + 2, 20);
  EXPECT_EQ(Stored(L"AmerEuro"), L"False");
  EXPECT_EQ(GetCapture(), Clock());
  Pointer(MOUSEEVENTF_RIGHTUP, swap.left + 2, 20);
  EXPECT_NE(GetCapture(), Clock());
  // Pixels outside the face belong to no cell.
  Pointer(MOUSEEVENTF_LEFTDOWN, 350, 20);
  EXPECT_NE(GetCapture(), Clock());
}

// Dragged onto a monitor of another scale, Windows sends WM_DPICHANGED with the place
// it suggests. Wine never sends it (all its monitors share one DPI), so it is sent here.
TEST_F(ClockWindowTest, ADpiChangeTakesTheSuggestedPlaceAndScalesTheFaceAndItsHotSpots) {
  clock.OnClockLoad();
  ASSERT_TRUE(PumpUntil([] { return Tooltip() != nullptr; }));  // their places move too
  const pictures::Scale scale(150);
  const int width = pictures::ScaledClientWidth(scale);
  const int height = pictures::ScaledClientHeight(scale);
  RECT suggested{300, 120, 300 + width, 120 + height};
  SendMessageW(Clock(), WM_DPICHANGED, MAKEWPARAM(144, 144), reinterpret_cast<LPARAM>(&suggested));

  RECT window{};
  GetWindowRect(Clock(), &window);
  EXPECT_EQ(window.left, 300);
  EXPECT_EQ(window.top, 120);
  EXPECT_EQ(window.right - window.left, width);
  EXPECT_EQ(window.bottom - window.top, height);
  const pictures::CellSpan swap = pictures::ScaledCellByIndex(kSwapCell, scale);
  const PixelRect bounds = main.Face().CellBounds(kSwapCell);
  EXPECT_EQ(bounds.left, swap.left);
  EXPECT_EQ(bounds.right, swap.left + swap.width);
  EXPECT_EQ(bounds.bottom, pictures::ScaledFaceHeight(scale));
  const RECT tool = ToolRect(kSwapCell);
  EXPECT_EQ(tool.left, swap.left);
  EXPECT_EQ(tool.right, swap.left + swap.width);

  // A press in the scaled Swap cell, past where the unscaled one ends, runs its command.
  const FaceCell& unscaled = CellByIndex(kSwapCell);
  ASSERT_GT(swap.left + swap.width - 2, unscaled.left + unscaled.width);
  Pointer(MOUSEEVENTF_LEFTDOWN, swap.left + swap.width - 2, 50);
  Pointer(MOUSEEVENTF_LEFTUP, swap.left + swap.width - 2, 50);
  EXPECT_EQ(Stored(L"AmerEuro"), L"False");
  // Stored places keep their meaning: 15 per physical pixel.
  EXPECT_EQ(Stored(L"Left"), L"4500");
  EXPECT_EQ(Stored(L"Top"), L"1800");
}

TEST_F(ClockWindowTest, DragKeepsThePressedPointUnderThePointerEvenOutsideTheCell) {
  clock.OnClockLoad();
  platform.MoveWindowTo(PixelPoint{200, 100});
  const FaceCell& move = CellByIndex(kMoveCell);
  Pointer(MOUSEEVENTF_LEFTDOWN, move.left + 5, 10);
  // The pointer leaves the 17-pixel cell: the move still belongs to it.
  Pointer(0, move.left + 5 + 40, 10 - 7);
  RECT rect{};
  GetWindowRect(Clock(), &rect);
  EXPECT_EQ(rect.left, 200 + 40);
  EXPECT_EQ(rect.top, 100 - 7);
  // The button comes up where the pointer rests.
  INPUT up{};
  up.type = INPUT_MOUSE;
  up.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &up, sizeof(up));
  Drain();
  EXPECT_EQ(Stored(L"Left"), L"3600");
  EXPECT_EQ(Stored(L"Top"), L"1395");
  GetWindowRect(Clock(), &rect);
  EXPECT_EQ(rect.left, 200 + 40);
  EXPECT_EQ(rect.top, 100 - 7);
}

// Wine activates the clock at a press or when the help window closes, whatever its
// styles say, and remakes an active window's X window at its next move, which drops the
// pointer in the middle of a drag: the clock gives the activation back.
TEST_F(ClockWindowTest, AnActivatedClockGivesTheActivationBack) {
  clock.OnClockLoad();
  clock.OnHelpCloseClick();
  SetActiveWindow(Clock());
  EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() != Clock(); }));
  EXPECT_TRUE(IsWindowVisible(Clock()));
}

TEST(ClockWindowCreation, ARefusalIsTriedAgainThenReportedWithItsError) {
  HINSTANCE instance = GetModuleHandleW(nullptr);
  ASSERT_EQ(CreateWindowExW(0, L"NoSuchTavorinClass", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            instance, nullptr),
            nullptr);
  const DWORD refusal = GetLastError();
  const auto start = std::chrono::steady_clock::now();
  HWND window = CreateWindowPatiently(0, L"NoSuchTavorinClass", L"", WS_POPUP, 0, 0, 10, 10,
                                      instance, nullptr);
  const DWORD error = GetLastError();
  EXPECT_EQ(window, nullptr);
  EXPECT_EQ(error, refusal);
  // Five waits between six tries.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
}

// The session's lock name taken by an object of another kind: no claim can be kept, and
// the clock runs and says so beside its face, as on every desktop.
TEST_F(ClockWindowTest, AClaimOfTheOneClockThatCannotBeKeptIsToldAndTheClockRuns) {
  const Owned<HANDLE, CloseKernelHandle> squatter(
      CreateEventW(nullptr, TRUE, FALSE, L"Local\\Tavorin.Clock"));
  ASSERT_TRUE(squatter);
  const ClaimOutcome claim = platform.ClaimOnlyClock();
  EXPECT_EQ(claim.claim, OnlyClockClaim::CannotBeKept);
  EXPECT_FALSE(claim.reason.empty());
  ::testing::internal::CaptureStderr();
  clock.OnClockLoad();
  const std::string told = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(told.find("Tavorin cannot make sure only one clock runs on this display: cannot make "
                      "the session's lock ("),
            0U)
      << told;
  EXPECT_TRUE(IsWindowVisible(platform.ClockHandle()));
}

}  // namespace
}  // namespace tavorin::win32
