// The clock and help windows as an assistive client in the same process finds them
// through Microsoft Active Accessibility: AccessibleObjectFromWindow, then the
// IAccessible questions a screen reader asks.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/face_layout.h"
#include "pictures/scaled_face.h"
#include "platform/win32/accessible_base.h"
#include "platform/win32/dpi.h"
#include "platform/win32/text.h"
#include "tests/win32/win32_fixture.h"

namespace tavorin::win32 {
namespace {

VARIANT Child(LONG id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

ComRef<IAccessible> ObjectOf(HWND window) {
  ComRef<IAccessible> object;
  AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                             reinterpret_cast<void**>(object.Put()));
  return object;
}

// A BSTR answer as text; "<hr=...>" when the question failed, "" for none.
template <typename Ask>
std::wstring TextAnswer(Ask ask) {
  BSTR text = nullptr;
  const HRESULT result = ask(&text);
  std::wstring answer;
  if (FAILED(result)) {
    answer = L"<hr=" + std::to_wstring(static_cast<unsigned long>(result)) + L">";
  } else if (text != nullptr) {
    answer.assign(text, SysStringLen(text));
  }
  SysFreeString(text);
  return answer;
}

std::wstring NameOf(IAccessible* object, LONG child) {
  return TextAnswer([&](BSTR* text) { return object->get_accName(Child(child), text); });
}

std::wstring ActionOf(IAccessible* object, LONG child) {
  return TextAnswer([&](BSTR* text) { return object->get_accDefaultAction(Child(child), text); });
}

LONG NumberOf(HRESULT result, const VARIANT& answer) {
  return SUCCEEDED(result) && answer.vt == VT_I4 ? answer.lVal : -1;
}

LONG RoleOf(IAccessible* object, LONG child) {
  VARIANT role;
  VariantInit(&role);
  const HRESULT result = object->get_accRole(Child(child), &role);
  return NumberOf(result, role);
}

RECT LocationOf(IAccessible* object, LONG child) {
  LONG left = 0;
  LONG top = 0;
  LONG width = 0;
  LONG height = 0;
  if (FAILED(object->accLocation(&left, &top, &width, &height, Child(child)))) {
    return RECT{-1, -1, -1, -1};
  }
  return RECT{left, top, left + width, top + height};
}

// The hot spots left to right, as child ids 1-7 stand for them.
constexpr std::array<int, 7> kButtonCells{kHideCell, kRunAtLogonCell, kTopMostCell, kMoveCell,
                                          kSwapCell, kHelpCell,       kExitCell};

LONG ButtonId(int cell) {
  for (std::size_t index = 0; index < kButtonCells.size(); ++index) {
    if (kButtonCells[index] == cell) {
      return static_cast<LONG>(index) + 1;
    }
  }
  return -1;
}

// The face's text for a local time: "hh:mm:ss, " and the date with its month named, in
// the face's order ("18 December 2026", "December 18, 2026").
std::wstring FaceText(const SYSTEMTIME& time, bool monthFirst) {
  static constexpr std::array<const wchar_t*, 12> kMonths{
      L"January", L"February", L"March",     L"April",   L"May",      L"June",
      L"July",    L"August",   L"September", L"October", L"November", L"December"};
  const wchar_t* month = kMonths[static_cast<std::size_t>(time.wMonth - 1)];
  wchar_t text[64] = {};
  if (monthFirst) {
    std::swprintf(text, 64, L"%02u:%02u:%02u, %ls %u, %04u", time.wHour, time.wMinute, time.wSecond,
                  month, time.wDay, time.wYear);
  } else {
    std::swprintf(text, 64, L"%02u:%02u:%02u, %u %ls %04u", time.wHour, time.wMinute, time.wSecond,
                  time.wDay, month, time.wYear);
  }
  return text;
}

LONG StateOf(IAccessible* object, LONG child) {
  VARIANT state;
  VariantInit(&state);
  const HRESULT result = object->get_accState(Child(child), &state);
  return NumberOf(result, state);
}

// Whether `name` is the face's text for a second between `from` (a second earlier: the
// face turns at the tick after the second begins) and `to`.
::testing::AssertionResult ReadsATimeBetween(const std::wstring& name, const SYSTEMTIME& from,
                                             const SYSTEMTIME& to, bool monthFirst) {
  FILETIME start{};
  FILETIME end{};
  SystemTimeToFileTime(&from, &start);
  SystemTimeToFileTime(&to, &end);
  constexpr ULONGLONG kSecond = 10'000'000;
  const ULONGLONG last = (static_cast<ULONGLONG>(end.dwHighDateTime) << 32) | end.dwLowDateTime;
  ULONGLONG at = ((static_cast<ULONGLONG>(start.dwHighDateTime) << 32) | start.dwLowDateTime);
  for (at -= kSecond; at <= last + kSecond; at += kSecond) {
    const FILETIME moment{static_cast<DWORD>(at), static_cast<DWORD>(at >> 32)};
    SYSTEMTIME time{};
    FileTimeToSystemTime(&moment, &time);
    if (FaceText(time, monthFirst) == name) {
      return ::testing::AssertionSuccess();
    }
  }
  return ::testing::AssertionFailure() << "name \"" << Narrow(name) << "\" is not the time "
                                       << Narrow(FaceText(to, monthFirst)) << " or just before";
}

class ClockAccessibleTest : public Win32Fixture {
 protected:
  HWND Clock() const { return platform.ClockHandle(); }

  void SetUp() override {
    Win32Fixture::SetUp();
    clock.OnClockLoad();
    platform.MoveWindowTo(PixelPoint{120, 80});
    object = ObjectOf(Clock());
    ASSERT_TRUE(object) << "AccessibleObjectFromWindow gave no object";
  }

  // Each button's name, role and place on the screen at the window's scale now.
  void ExpectButtonsAt(pictures::Scale scale) {
    RECT window{};
    GetWindowRect(Clock(), &window);
    LONG count = 0;
    ASSERT_EQ(object->get_accChildCount(&count), S_OK);
    ASSERT_EQ(count, 7);
    const AccessibleClockWindow described = clock.DescribeClockWindow();
    for (LONG id = 1; id <= count; ++id) {
      const int cell = kButtonCells[static_cast<std::size_t>(id) - 1];
      SCOPED_TRACE("button " + std::to_string(id) + ", cell " + std::to_string(cell));
      EXPECT_EQ(NameOf(object.Get(), id), Widen(described.buttons[id - 1].name));
      EXPECT_EQ(RoleOf(object.Get(), id), described.buttons[id - 1].toggle
                                              ? ROLE_SYSTEM_CHECKBUTTON
                                              : ROLE_SYSTEM_PUSHBUTTON);
      const pictures::CellSpan span = pictures::ScaledCellByIndex(cell, scale);
      const RECT place = LocationOf(object.Get(), id);
      EXPECT_EQ(place.left, window.left + span.left);
      EXPECT_EQ(place.right, window.left + span.left + span.width);
      EXPECT_EQ(place.top, window.top);
      EXPECT_EQ(place.bottom, window.top + pictures::ScaledFaceHeight(scale));
    }
  }

  ComRef<IAccessible> object;
};

TEST_F(ClockAccessibleTest, TheWindowIsNamedByTheFaceAndFollowsItWhenAsked) {
  SYSTEMTIME before{};
  GetLocalTime(&before);
  const std::wstring name = NameOf(object.Get(), CHILDID_SELF);
  SYSTEMTIME after{};
  GetLocalTime(&after);
  const bool monthFirst = main.State().AmerEuro != kFalse;
  EXPECT_TRUE(ReadsATimeBetween(name, before, after, monthFirst));
  EXPECT_EQ(Title(Clock()), L"Form1");  // the title is not the name
  EXPECT_EQ(RoleOf(object.Get(), CHILDID_SELF), ROLE_SYSTEM_CLIENT);

  // The next second's face: the same object names it, unprompted by any announcement.
  std::wstring later;
  ASSERT_TRUE(PumpUntil([&] {
    later = NameOf(object.Get(), CHILDID_SELF);
    return later != name;
  })) << "the name stayed "
      << Narrow(name);
  GetLocalTime(&after);
  EXPECT_TRUE(ReadsATimeBetween(later, after, after, monthFirst));
}

// The buttons' names follow the tooltips, and their places the window's scale: the
// scale the program started at, and another one reached by WM_DPICHANGED (Windows
// sends it when the window moves to a monitor of another scale; Wine never does).
TEST_F(ClockAccessibleTest, SevenButtonsNamedByTheirTooltipsAtTheirCellsAtEachScale) {
  const UINT startDpi = WindowDpi(Clock());
  if (const char* wanted = std::getenv("TAVORIN_TEST_DPI")) {
    ASSERT_EQ(startDpi, static_cast<UINT>(std::atoi(wanted))) << "the desktop's scale was not set";
  }
  const std::array<std::pair<int, const wchar_t*>, 7> tooltips{{
      {kHideCell, L"Hide For 10 Seconds"},
      {kRunAtLogonCell, L"Run When Windows Starts Up"},
      {kTopMostCell, L"Always On Top"},
      {kMoveCell, L"Move"},
      {kSwapCell, L"Swap Day And Month"},
      {kHelpCell, L"Help"},
      {kExitCell, L"Exit"},
  }};
  for (const auto& [cell, tooltip] : tooltips) {
    EXPECT_EQ(NameOf(object.Get(), ButtonId(cell)), tooltip) << cell;
  }
  ExpectButtonsAt(ScaleForDpi(startDpi));

  const UINT otherDpi = startDpi == 96 ? 192 : 96;
  const pictures::Scale other = ScaleForDpi(otherDpi);
  RECT now{};
  GetWindowRect(Clock(), &now);
  RECT suggested{now.left, now.top, now.left + pictures::ScaledClientWidth(other),
                 now.top + pictures::ScaledClientHeight(other)};
  SendMessageW(Clock(), WM_DPICHANGED, MAKEWPARAM(otherDpi, otherDpi),
               reinterpret_cast<LPARAM>(&suggested));
  ExpectButtonsAt(other);
}

TEST_F(ClockAccessibleTest, HitTestAndNavigationFindTheButtonsLeftToRight) {
  const RECT swap = LocationOf(object.Get(), ButtonId(kSwapCell));
  VARIANT found;
  VariantInit(&found);
  HRESULT result = object->accHitTest((swap.left + swap.right) / 2, swap.top + 5, &found);
  EXPECT_EQ(NumberOf(result, found), ButtonId(kSwapCell));
  // A digit is no button: the window itself, whose name reads it.
  const PixelRect digit = main.Face().CellBounds(0);
  RECT window{};
  GetWindowRect(Clock(), &window);
  result = object->accHitTest(window.left + digit.left + 2, window.top + 5, &found);
  EXPECT_EQ(NumberOf(result, found), CHILDID_SELF);
  result = object->accHitTest(window.left - 5, window.top + 5, &found);
  EXPECT_EQ(result, S_FALSE);
  EXPECT_EQ(found.vt, VT_EMPTY);

  result = object->accNavigate(NAVDIR_FIRSTCHILD, Child(CHILDID_SELF), &found);
  EXPECT_EQ(NumberOf(result, found), 1);
  result = object->accNavigate(NAVDIR_NEXT, Child(1), &found);
  EXPECT_EQ(NumberOf(result, found), 2);
  result = object->accNavigate(NAVDIR_NEXT, Child(7), &found);
  EXPECT_EQ(result, S_FALSE);
  EXPECT_EQ(object->get_accName(Child(8), nullptr), E_INVALIDARG);
}

// Each button's default action does what a left click on its hot spot does, once the
// client's call has returned: a press may end the process, and the client has its answer first.
TEST_F(ClockAccessibleTest, EachDefaultActionDoesWhatAClickDoes) {
  struct Case {
    int cell;
    std::function<bool()> done;
  };
  const bool topMost = main.State().TopMost != kFalse;
  const bool monthFirst = main.State().AmerEuro != kFalse;
  const bool startup = main.State().Startup != kFalse;
  const auto checked = [&](int cell) {
    return (StateOf(object.Get(), ButtonId(cell)) & STATE_SYSTEM_CHECKED) != 0;
  };
  const Case cases[] = {
      {kRunAtLogonCell,
       [&] {
         return (main.State().Startup != kFalse) != startup && checked(kRunAtLogonCell) != startup;
       }},
      {kTopMostCell,
       [&] {
         return ((ExStyle(Clock()) & WS_EX_TOPMOST) != 0) != topMost &&
                Stored(L"TopMost") == (topMost ? L"False" : L"True") &&
                checked(kTopMostCell) != topMost;
       }},
      {kSwapCell,
       [&] {
         SYSTEMTIME now{};
         GetLocalTime(&now);
         return Stored(L"AmerEuro") == (monthFirst ? L"False" : L"True") &&
                ReadsATimeBetween(NameOf(object.Get(), CHILDID_SELF), now, now, !monthFirst);
       }},
      {kHelpCell, [&] { return platform.HelpHandle() && IsWindowVisible(platform.HelpHandle()); }},
      // Last: hidden, the clock's other buttons would still work, but no hand could press them.
      {kHideCell, [&] { return !IsWindowVisible(Clock()); }},
  };
  platform.HideHelpWindow();  // the first start shows it
  for (const Case& pressed : cases) {
    SCOPED_TRACE("cell " + std::to_string(pressed.cell));
    const LONG id = ButtonId(pressed.cell);
    EXPECT_EQ(ActionOf(object.Get(), id), L"Press");
    ASSERT_EQ(object->accDoDefaultAction(Child(id)), S_OK);
    EXPECT_FALSE(pressed.done()) << "done inside the client's call";
    EXPECT_TRUE(PumpUntil(pressed.done));
  }
}

// What a screen reader hears by its WinEvent hook: the keyboard route's reveal focuses
// the first button; a toggle's press changes its checked state and says so; the swap
// renames the window. (The keys themselves are not driven here: under Wine on a display
// with no window manager, Wine hands the foreground back to its desktop window at once.)
TEST_F(ClockAccessibleTest, TheRouteFocusesAButtonAndEachChangeIsTold) {
  static std::vector<std::pair<DWORD, LONG>> heard;
  heard.clear();
  const HWINEVENTHOOK hook = SetWinEventHook(
      EVENT_OBJECT_FOCUS, EVENT_OBJECT_NAMECHANGE, nullptr,
      [](HWINEVENTHOOK, DWORD event, HWND, LONG object, LONG child, DWORD, DWORD) {
        if (object == OBJID_CLIENT) {
          heard.emplace_back(event, child);
        }
      },
      GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_NE(hook, nullptr);
  platform.HideHelpWindow();
  const auto heardOf = [&](DWORD event, LONG child) {
    return PumpUntil([&] {
      return std::find(heard.begin(), heard.end(), std::make_pair(event, child)) != heard.end();
    });
  };
  clock.OnRevealRequested();
  EXPECT_NE(StateOf(object.Get(), ButtonId(kHideCell)) & STATE_SYSTEM_FOCUSED, 0);
  EXPECT_TRUE(heardOf(EVENT_OBJECT_FOCUS, ButtonId(kHideCell)));
  for (const int toggle : {kTopMostCell, kRunAtLogonCell}) {
    SCOPED_TRACE(toggle);
    EXPECT_EQ(RoleOf(object.Get(), ButtonId(toggle)), ROLE_SYSTEM_CHECKBUTTON);
    const LONG before = StateOf(object.Get(), ButtonId(toggle)) & STATE_SYSTEM_CHECKED;
    heard.clear();
    ASSERT_EQ(object->accDoDefaultAction(Child(ButtonId(toggle))), S_OK);
    EXPECT_TRUE(heardOf(EVENT_OBJECT_STATECHANGE, ButtonId(toggle)));
    EXPECT_NE(StateOf(object.Get(), ButtonId(toggle)) & STATE_SYSTEM_CHECKED, before);
  }
  heard.clear();
  ASSERT_EQ(object->accDoDefaultAction(Child(ButtonId(kSwapCell))), S_OK);
  EXPECT_TRUE(heardOf(EVENT_OBJECT_NAMECHANGE, CHILDID_SELF)) << "the swap renames the window";
  UnhookWinEvent(hook);
}

TEST_F(ClockAccessibleTest, MoveIsNamedButHasNoAction) {
  const LONG move = ButtonId(kMoveCell);
  EXPECT_EQ(ActionOf(object.Get(), move), L"");
  const RECT before = LocationOf(object.Get(), move);
  EXPECT_EQ(object->accDoDefaultAction(Child(move)), DISP_E_MEMBERNOTFOUND);
  Drain();
  EXPECT_EQ(LocationOf(object.Get(), move).left, before.left);
  EXPECT_EQ(GetCapture(), nullptr);  // no drag began
}

TEST_F(ClockAccessibleTest, ExitEndsTheProgramAsAClickDoes) {
  EXPECT_EQ(ActionOf(object.Get(), ButtonId(kExitCell)), L"Press");
  EXPECT_EXIT(
      {
        object->accDoDefaultAction(Child(ButtonId(kExitCell)));
        Drain();
        std::exit(3);  // reached only if the press ended nothing
      },
      ::testing::ExitedWithCode(0), "");
}

// A client may hold the object past the window's life: it is told so, and nothing of the
// window is touched.
TEST_F(ClockAccessibleTest, AClientHoldingTheObjectOfAClosedWindowIsToldItIsGone) {
  auto window = std::make_unique<FaceWindow>(GetModuleHandleW(nullptr), clock);
  ComRef<IAccessible> held = ObjectOf(window->Handle());
  ASSERT_TRUE(held);
  EXPECT_EQ(RoleOf(held.Get(), 1), ROLE_SYSTEM_PUSHBUTTON);
  window.reset();
  BSTR name = nullptr;
  EXPECT_EQ(held->get_accName(Child(CHILDID_SELF), &name), CO_E_OBJNOTCONNECTED);
  EXPECT_EQ(held->accDoDefaultAction(Child(ButtonId(kSwapCell))), CO_E_OBJNOTCONNECTED);
  LONG count = 0;
  EXPECT_EQ(held->get_accChildCount(&count), CO_E_OBJNOTCONNECTED);
}

class HelpAccessibleTest : public Win32Fixture {
 protected:
  HWND Control(const wchar_t* windowClass, const wchar_t* text) {
    return FindWindowExW(platform.MakeHelpWindow(), nullptr, windowClass, text);
  }
};

TEST_F(HelpAccessibleTest, TheBoxPictureAndCloseAreNamedForAScreenReader) {
  HWND box = Control(L"Button", L"Check1");  // its own text stays the historical one
  ASSERT_NE(box, nullptr);
  ComRef<IAccessible> boxObject = ObjectOf(box);
  ASSERT_TRUE(boxObject);
  EXPECT_EQ(NameOf(boxObject.Get(), CHILDID_SELF), L"Show Help On Start Up");
  EXPECT_EQ(RoleOf(boxObject.Get(), CHILDID_SELF), ROLE_SYSTEM_CHECKBUTTON);

  HWND close = Control(L"Button", L"Close");
  ASSERT_NE(close, nullptr);
  ComRef<IAccessible> closeObject = ObjectOf(close);
  ASSERT_TRUE(closeObject);
  EXPECT_EQ(NameOf(closeObject.Get(), CHILDID_SELF), L"Close");
  EXPECT_EQ(RoleOf(closeObject.Get(), CHILDID_SELF), ROLE_SYSTEM_PUSHBUTTON);

  HWND picture = GetDlgItem(platform.HelpHandle(), 103);
  ASSERT_NE(picture, nullptr);
  ComRef<IAccessible> pictureObject = ObjectOf(picture);
  ASSERT_TRUE(pictureObject);
  const std::wstring text = NameOf(pictureObject.Get(), CHILDID_SELF);
  EXPECT_EQ(text, Widen(clock.DescribeHelpWindow().pictureText));
  // It says what the hot spots do, in the picture's words, Windows' logon caption too.
  for (const wchar_t* part :
       {L"Left end cap: Hide For 10 Seconds.", L"First slash: Swap Day and Month.",
        L"First colon: Run When Windows Starts Or Not."}) {
    EXPECT_NE(text.find(part), std::wstring::npos) << Narrow(part);
  }
  EXPECT_EQ(RoleOf(pictureObject.Get(), CHILDID_SELF), ROLE_SYSTEM_GRAPHIC);
}

// The window itself: a dialog titled "About", described for a keyboard user in the core's
// words (what each button does and how the keyboard reaches them), not the picture's.
TEST_F(HelpAccessibleTest, TheWindowIsADialogDescribedForAKeyboardUser) {
  HWND help = platform.MakeHelpWindow();
  ComRef<IAccessible> window = ObjectOf(help);
  ASSERT_TRUE(window);
  EXPECT_EQ(RoleOf(window.Get(), CHILDID_SELF), ROLE_SYSTEM_DIALOG);
  EXPECT_EQ(NameOf(window.Get(), CHILDID_SELF), L"About");
  const std::wstring description =
      TextAnswer([&](BSTR* text) { return window->get_accDescription(Child(CHILDID_SELF), text); });
  EXPECT_EQ(description, Widen(clock.DescribeHelpWindow().description));
  EXPECT_NE(description.find(L"Tab, Shift+Tab and the arrow keys"), std::wstring::npos);
  EXPECT_NE(description.find(L"Run When Windows Starts Up turns starting at logon"),
            std::wstring::npos);
  EXPECT_EQ(description.find(L"click"), std::wstring::npos) << "a keyboard user clicks nothing";
  // Its controls are still its children, as the window system lists them.
  LONG children = 0;
  EXPECT_EQ(window->get_accChildCount(&children), S_OK);
  EXPECT_GE(children, 4);
}

}  // namespace
}  // namespace tavorin::win32
