/*
 * Answers accessibility clients' questions about the clock face, presented as one window with its
 * buttons as simple children. Requests check Connected() first, then turn the child VARIANT into a
 * window or button through TargetOf, which asks the source for a fresh description. Child id 0 is
 * the window itself and ids from 1 up are the buttons in order. Most questions about the window go
 * on to AccessibleBase, while those about a button are answered here from the description.
 */
#include "platform/win32/face_accessible.h"

#include <utility>

#include "platform/win32/text.h"

namespace tavorin::win32 {

namespace {

constexpr wchar_t kPressAction[] = L"Press";

// The child id of button `index` (0-based, left to right): ids start at 1.
LONG ChildIdOfButton(std::size_t index) { return static_cast<LONG>(index) + 1; }

// The reply for "no such element": an empty VARIANT with S_FALSE, which is a success code, so
// clients can tell it from a bad argument.
HRESULT GiveNothing(VARIANT* out) {
  if (out == nullptr) {
    return E_POINTER;
  }
  *out = VARIANT{};  // VT_EMPTY
  return S_FALSE;
}

}  // namespace

FaceAccessible* FaceAccessible::Create(HWND window, FaceAccessibleSource& source) {
  return new FaceAccessible(window, StandardAccessible(window), source);
}

FaceAccessible::FaceAccessible(HWND window, ComRef<IAccessible> standard,
                               FaceAccessibleSource& source)
    : AccessibleBase(window, std::move(standard)), source_(&source) {}

// Callers check Connected() before coming here, since this reads `source_`. An engaged result
// without a button means the window itself; nullopt means the VARIANT held no usable id or the id
// is out of range.
std::optional<FaceAccessible::Target> FaceAccessible::TargetOf(const VARIANT& child) const {
  const std::optional<LONG> id = ChildIdOf(child);
  if (!id) {
    return std::nullopt;
  }
  Target target{source_->Describe(), std::nullopt};
  if (*id == CHILDID_SELF) {
    return target;
  }
  const auto& buttons = target.window.buttons;
  // With three buttons, ids 1 to 3 pass and id 3 picks buttons[2], while id 4 is refused. The test
  // for less than 1 comes first because a negative id would become a huge number in the cast.
  if (*id < 1 || static_cast<std::size_t>(*id) > buttons.size()) {
    return std::nullopt;
  }
  target.button = buttons[static_cast<std::size_t>(*id) - 1];
  return target;
}

// Counts the buttons only, so the valid child ids are exactly 1 to this count.
HRESULT FaceAccessible::get_accChildCount(LONG* count) {
  if (!Connected()) {
    return CO_E_OBJNOTCONNECTED;
  }
  if (count == nullptr) {
    return E_POINTER;
  }
  *count = static_cast<LONG>(source_->Describe().buttons.size());
  return S_OK;
}

HRESULT FaceAccessible::get_accChild(VARIANT child, IDispatch** object) {
  if (!Connected()) {
    return CO_E_OBJNOTCONNECTED;
  }
  if (object == nullptr) {
    return E_POINTER;
  }
  *object = nullptr;
  const std::optional<Target> target = TargetOf(child);
  // The window's own id is refused too: it resolves to a target, but one without a button.
  if (!target || !target->button) {
    return E_INVALIDARG;
  }
  return S_FALSE;  // a simple child: the client asks this object about it by its id
}

HRESULT FaceAccessible::get_accName(VARIANT child, BSTR* name) {
  if (!Connected()) {
    return CO_E_OBJNOTCONNECTED;
  }
  const std::optional<Target> target = TargetOf(child);
  if (!target) {
    return E_INVALIDARG;
  }
  return GiveText(Widen(target->button ? target->button->name : target->window.name), name);
}

// Shared by the text properties that only the window can have. `askWindow` calls the base class's
// version of the same property; a button gets a null string and S_FALSE.
template <typename AskWindow>
HRESULT FaceAccessible::SelfOnlyText(const VARIANT& child, BSTR* out, AskWindow askWindow) const {
  // A lost connection also goes to the base class, which keeps TargetOf below from touching the
  // source. A VARIANT without a usable id does not equal CHILDID_SELF, so it falls through and
  // ends as E_INVALIDARG.
  if (!Connected() || ChildIdOf(child) == CHILDID_SELF) {
    return askWindow();
  }
  if (out == nullptr) {
    return E_POINTER;
  }
  *out = nullptr;
  return TargetOf(child) ? S_FALSE : E_INVALIDARG;
}

HRESULT FaceAccessible::get_accValue(VARIANT child, BSTR* value) {
  return SelfOnlyText(child, value, [&] { return AccessibleBase::get_accValue(child, value); });
}

HRESULT FaceAccessible::get_accDescription(VARIANT child, BSTR* description) {
  return SelfOnlyText(child, description,
                      [&] { return AccessibleBase::get_accDescription(child, description); });
}

HRESULT FaceAccessible::get_accHelp(VARIANT child, BSTR* help) {
  return SelfOnlyText(child, help, [&] { return AccessibleBase::get_accHelp(child, help); });
}

HRESULT FaceAccessible::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  return SelfOnlyText(child, shortcut,
                      [&] { return AccessibleBase::get_accKeyboardShortcut(child, shortcut); });
}

HRESULT FaceAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (!Connected()) {
    return CO_E_OBJNOTCONNECTED;
  }
  const std::optional<Target> target = TargetOf(child);
  if (!target) {
    return E_INVALIDARG;
  }
  if (!target->button) {
    return GiveNumber(ROLE_SYSTEM_CLIENT, role);
  }
  // The two settings are check buttons, their state STATE_SYSTEM_CHECKED.
  return GiveNumber(target->button->toggle ? ROLE_SYSTEM_CHECKBUTTON : ROLE_SYSTEM_PUSHBUTTON,
                    role);
}

HRESULT FaceAccessible::get_accState(VARIANT child, VARIANT* state) {
  if (!Connected()) {
    return CO_E_OBJNOTCONNECTED;
  }
  // The window's state comes from the base class; only buttons need the source's description.
  if (ChildIdOf(child) == CHILDID_SELF) {
    return AccessibleBase::get_accState(child, state);
  }
  const std::optional<Target> target = TargetOf(child);
  if (!target || !target->button) {
    return E_INVALIDARG;
  }
  // A hidden clock's buttons are not on the screen, and take no focus.
  if (IsWindowVisible(Window()) == 0) {
    return GiveNumber(STATE_SYSTEM_INVISIBLE, state);
  }
  const AccessibleButton& button = *target->button;
  // Flags add up: a focused, checked toggle gives 0x100000 + 0x4 + 0x10 = 0x100014. `checked`
  // counts only on a toggle, so a plain push button never reports it.
  LONG flags = STATE_SYSTEM_FOCUSABLE;
  flags |= button.focused ? STATE_SYSTEM_FOCUSED : 0;
  flags |= button.toggle && button.checked ? STATE_SYSTEM_CHECKED : 0;
  return GiveNumber(flags, state);
}

HRESULT FaceAccessible::get_accDefaultAction(VARIANT child, BSTR* action) {
  if (!Connected()) {
    return CO_E_OBJNOTCONNECTED;
  }
  if (ChildIdOf(child) == CHILDID_SELF) {
    return AccessibleBase::get_accDefaultAction(child, action);
  }
  // The window's own id has returned above, so a target found here has a button and
  // `target->button` can be read without a further test. accDoDefaultAction and accLocation rely
  // on the same order.
  const std::optional<Target> target = TargetOf(child);
  if (!target) {
    return E_INVALIDARG;
  }
  return GiveText(target->button->pressable ? kPressAction : L"", action);
}

HRESULT FaceAccessible::accDoDefaultAction(VARIANT child) {
  if (!Connected()) {
    return CO_E_OBJNOTCONNECTED;
  }
  if (ChildIdOf(child) == CHILDID_SELF) {
    return AccessibleBase::accDoDefaultAction(child);
  }
  const std::optional<Target> target = TargetOf(child);
  if (!target) {
    return E_INVALIDARG;
  }
  if (!target->button->pressable) {
    return DISP_E_MEMBERNOTFOUND;  // MSAA's answer for an object without a default action
  }
  // The source is given the cell number, not the child id. S_OK says only that the press was
  // handed over.
  source_->PressLater(target->button->cell);
  return S_OK;
}

HRESULT FaceAccessible::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                    VARIANT child) {
  if (!Connected()) {
    return CO_E_OBJNOTCONNECTED;
  }
  if (ChildIdOf(child) == CHILDID_SELF) {
    return AccessibleBase::accLocation(left, top, width, height, child);
  }
  // All four pointers are checked before the first is written, so a failed call leaves no partial
  // result.
  if (left == nullptr || top == nullptr || width == nullptr || height == nullptr) {
    return E_POINTER;
  }
  const std::optional<Target> target = TargetOf(child);
  if (!target) {
    return E_INVALIDARG;
  }
  const PixelRect& bounds = target->button->bounds;
  // The bounds are relative to the window's client area, and mapping both corners gives screen
  // positions. With the client area's left edge at 500, bounds from 10 to 40 become 510 to 540:
  // left 510, width 30.
  RECT cell{bounds.left, bounds.top, bounds.right, bounds.bottom};
  // Physical pixels: the program is per-monitor aware.
  MapWindowPoints(Window(), nullptr, reinterpret_cast<POINT*>(&cell), 2);
  *left = cell.left;
  *top = cell.top;
  *width = cell.right - cell.left;
  *height = cell.bottom - cell.top;
  return S_OK;
}

HRESULT FaceAccessible::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
  if (!Connected()) {
    return CO_E_OBJNOTCONNECTED;
  }
  const std::optional<LONG> from = ChildIdOf(start);
  const std::optional<Target> target = TargetOf(start);
  if (!from || !target) {
    return E_INVALIDARG;
  }
  const auto count = static_cast<LONG>(target->window.buttons.size());
  if (*from == CHILDID_SELF) {
    // From the window: into its buttons; every other way is the standard object's.
    if (direction == NAVDIR_FIRSTCHILD || direction == NAVDIR_LASTCHILD) {
      // The last child's id equals the count, as ids start at 1; without buttons there is no child
      // to give.
      return count == 0 ? GiveNothing(end)
                        : GiveNumber(direction == NAVDIR_FIRSTCHILD ? 1 : count, end);
    }
    return AccessibleBase::accNavigate(direction, start, end);
  }
  // Between buttons: they stand in one row, left to right.
  LONG to = 0;
  // Other directions, such as up or down, leave `to` at 0, which is no button's id and so ends in
  // the empty answer below.
  if (direction == NAVDIR_NEXT || direction == NAVDIR_RIGHT) {
    to = *from + 1;
  } else if (direction == NAVDIR_PREVIOUS || direction == NAVDIR_LEFT) {
    to = *from - 1;
  }
  // Stepping off either end gives nothing instead of wrapping round: with three buttons, next from
  // 3 makes 4 and previous from 1 makes 0.
  return to >= 1 && to <= count ? GiveNumber(to, end) : GiveNothing(end);
}

HRESULT FaceAccessible::accHitTest(LONG x, LONG y, VARIANT* child) {
  if (!Connected()) {
    return CO_E_OBJNOTCONNECTED;
  }
  RECT client{};
  GetClientRect(Window(), &client);
  POINT point{x, y};
  ScreenToClient(Window(), &point);
  // The client comes with a screen position, so it is converted first. A point outside the client
  // area belongs to no element here.
  if (PtInRect(&client, point) == 0) {
    return GiveNothing(child);
  }
  const int cell = source_->CellAt(PixelPoint{point.x, point.y});
  const AccessibleClockWindow window = source_->Describe();
  // Cell numbers and child ids are separate numberings, so the hit cell is looked up among the
  // buttons and the id is taken from its place in the list.
  for (std::size_t index = 0; index < window.buttons.size(); ++index) {
    if (window.buttons[index].cell == cell) {
      return GiveNumber(ChildIdOfButton(index), child);
    }
  }
  return GiveNumber(CHILDID_SELF, child);  // a digit: part of the window's reading
}

}  // namespace tavorin::win32
