#include <gtest/gtest.h>

#include "core/focus_ring.h"
#include "platform/win32/registry.h"
#include "tests/win32/win32_fixture.h"

namespace tavorin::win32 {
namespace {

class HelpWindowTest : public Win32Fixture {
 protected:
  HWND Help() { return platform.MakeHelpWindow(); }
  HWND Child(const wchar_t* windowClass, const wchar_t* text) {
    return FindWindowExW(Help(), nullptr, windowClass, text);
  }
};

TEST_F(HelpWindowTest, FixedCentredWindowWithItsControls) {
  HWND help = Help();
  ASSERT_NE(help, nullptr);
  EXPECT_FALSE(IsWindowVisible(help));  // created hidden
  EXPECT_EQ(Title(help), L"About");
  const LONG style = Style(help);
  EXPECT_TRUE(style & WS_CAPTION);
  EXPECT_TRUE(style & WS_SYSMENU);
  EXPECT_FALSE(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX));
  EXPECT_EQ(GetWindow(help, GW_OWNER), nullptr);
  RECT client{};
  GetClientRect(help, &client);
  EXPECT_EQ(client.right, 352);
  EXPECT_EQ(client.bottom, 260);
  RECT frame{};
  GetWindowRect(help, &frame);
  EXPECT_NEAR((frame.left + frame.right) / 2, GetSystemMetrics(SM_CXSCREEN) / 2, 1);
  EXPECT_NEAR((frame.top + frame.bottom) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 1);
  EXPECT_NE(SendMessageW(help, WM_GETICON, ICON_BIG, 0), 0);

  EXPECT_NE(Child(L"Button", L"Close"), nullptr);
  EXPECT_NE(Child(L"Static", L"    Show Help On Start Up"), nullptr);
  about.Show();  // ticked until the user says otherwise
  EXPECT_EQ(SendMessageW(Child(L"Button", L"Check1"), BM_GETCHECK, 0, 0), BST_CHECKED);
}

// Moved onto a monitor of another scale: the suggested place, and the client area,
// controls and picture at the new scale (Wine never sends the message itself).
TEST_F(HelpWindowTest, ADpiChangeTakesTheSuggestedPlaceAndScalesTheWindow) {
  HWND help = Help();
  ASSERT_NE(help, nullptr);
  RECT before{};
  GetClientRect(help, &before);
  HWND close = Child(L"Button", L"Close");
  RECT closeBefore{};
  GetWindowRect(close, &closeBefore);

  RECT suggested{40, 30, 40 + 600, 30 + 500};
  SendMessageW(help, WM_DPICHANGED, MAKEWPARAM(192, 192), reinterpret_cast<LPARAM>(&suggested));

  RECT frame{};
  GetWindowRect(help, &frame);
  EXPECT_EQ(frame.left, 40);
  EXPECT_EQ(frame.top, 30);
  RECT after{};
  GetClientRect(help, &after);
  EXPECT_EQ(after.right, before.right * 2);
  EXPECT_EQ(after.bottom, before.bottom * 2);
  RECT closeAfter{};
  GetWindowRect(close, &closeAfter);
  EXPECT_EQ(closeAfter.right - closeAfter.left, (closeBefore.right - closeBefore.left) * 2);
  EXPECT_EQ(closeAfter.bottom - closeAfter.top, (closeBefore.bottom - closeBefore.top) * 2);
}

TEST_F(HelpWindowTest, BoxClickStoresTheChoiceAndCloseOnlyHides) {
  clock.OnClockLoad();  // empty store: the help window opens
  HWND help = platform.HelpHandle();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(IsWindowVisible(help));
  HWND box = Child(L"Button", L"Check1");
  ASSERT_NE(box, nullptr);
  SendMessageW(box, BM_CLICK, 0, 0);
  EXPECT_EQ(about.Check1(), 0);
  EXPECT_EQ(main.ShowAbout(), 0);
  EXPECT_EQ(Stored(L"ShowAbout"), L"0");
  SendMessageW(box, BM_CLICK, 0, 0);
  EXPECT_EQ(Stored(L"ShowAbout"), L"1");

  SendMessageW(Child(L"Button", L"Close"), BM_CLICK, 0, 0);
  EXPECT_FALSE(IsWindowVisible(help));
  about.Show();
  EXPECT_EQ(platform.HelpHandle(), help);  // the same window comes back
  SendMessageW(help, WM_CLOSE, 0, 0);      // the close box hides too
  EXPECT_TRUE(IsWindow(help));
  EXPECT_FALSE(IsWindowVisible(help));
}

// A click on the caption turns the box over and stores it, as a click on the box does.
TEST_F(HelpWindowTest, ACaptionClickTurnsTheBoxOver) {
  clock.OnClockLoad();  // empty store: the help window opens, its box ticked
  HWND caption = Child(L"Static", L"    Show Help On Start Up");
  HWND box = Child(L"Button", L"Check1");
  ASSERT_NE(caption, nullptr);
  EXPECT_TRUE(GetWindowLongW(caption, GWL_STYLE) & SS_NOTIFY);
  SendMessageW(Help(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(caption), STN_CLICKED),
               reinterpret_cast<LPARAM>(caption));
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_UNCHECKED);
  EXPECT_EQ(Stored(L"ShowAbout"), L"0");
  SendMessageW(Help(), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(caption), STN_CLICKED),
               reinterpret_cast<LPARAM>(caption));
  EXPECT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), BST_CHECKED);
  EXPECT_EQ(Stored(L"ShowAbout"), L"1");
}

// The ring a keyboard user sees round the focused control, drawn on the window round it:
// none for a window opened by a click, one on Close when opened from the keyboard route,
// and one on the box once the focus moves there.
TEST_F(HelpWindowTest, TheFocusRingShowsForAKeyboardUserOnly) {
  constexpr COLORREF kRing =
      RGB(kFocusRingColour.red, kFocusRingColour.green, kFocusRingColour.blue);
  ASSERT_EQ(
      SetRegistryString(HKEY_CURRENT_USER, L"Software\\Tavorin\\Settings", L"ShowAbout", L"0"),
      ERROR_SUCCESS);
  clock.OnClockLoad();  // the clock shown, no help at the start
  HWND help = Help();
  HWND box = Child(L"Button", L"Check1");
  HWND close = Child(L"Button", L"Close");
  // The pixel 2 px outside a control's left edge, in the window's own drawing.
  const auto ringLeftOf = [&](HWND control) {
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, help, reinterpret_cast<POINT*>(&place), 2);
    UpdateWindow(help);
    HDC dc = GetDC(help);
    const COLORREF pixel = GetPixel(dc, place.left - 2, (place.top + place.bottom) / 2);
    ReleaseDC(help, dc);
    return pixel == kRing;
  };
  HelpWindowView view{
      true, {HelpTabStop::Close, HelpTabStop::Box}, HelpTabStop::Close, HelpTabStop::Close};
  platform.ShowHelpWindow(view);  // a click opened it
  Drain();
  ASSERT_EQ(GetFocus(), close);
  EXPECT_FALSE(ringLeftOf(close));
  EXPECT_FALSE(ringLeftOf(box));
  platform.HideHelpWindow();
  Drain();

  view.focusRingShown = true;  // a keyboard or assistive user opened it
  platform.ShowHelpWindow(view);
  Drain();
  ASSERT_EQ(GetFocus(), close);
  EXPECT_TRUE(ringLeftOf(close));
  EXPECT_FALSE(ringLeftOf(box));
  SetFocus(box);
  Drain();
  EXPECT_TRUE(ringLeftOf(box));
  EXPECT_FALSE(ringLeftOf(close));
}

}  // namespace
}  // namespace tavorin::win32
