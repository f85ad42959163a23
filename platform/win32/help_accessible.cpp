/*
 * Answers a client's questions about the help window and its controls, each object standing for
 * the one that which_ tells. The overrides answer for the object itself while it is connected,
 * with words fetched from the core through events_ or with a fixed role; other questions go to
 * AccessibleBase.
 */
#include "platform/win32/help_accessible.h"

#include <utility>

#include "platform/win32/text.h"

namespace tavorin::win32 {

HelpControlAccessible* HelpControlAccessible::Create(HWND control, HelpControl which,
                                                     const PlatformEvents& events) {
  return new HelpControlAccessible(control, StandardAccessible(control), which, events);
}

HelpControlAccessible::HelpControlAccessible(HWND control, ComRef<IAccessible> standard,
                                             HelpControl which, const PlatformEvents& events)
    : AccessibleBase(control, std::move(standard)), which_(which), events_(events) {}

HRESULT HelpControlAccessible::get_accName(VARIANT child, BSTR* name) {
  // Connected is tested before events_ is used: a client can hold this object longer than the
  // window lives, and events_ is only promised to outlive the window.
  if (!Connected() || ChildIdOf(child) != CHILDID_SELF) {
    return AccessibleBase::get_accName(child, name);
  }
  const AccessibleHelpWindow help = events_.DescribeHelpWindow();
  switch (which_) {
    case HelpControl::kPicture:
      return GiveText(Widen(help.pictureText), name);
    case HelpControl::kBox:
      return GiveText(Widen(help.boxName), name);
    case HelpControl::kClose:
      return GiveText(Widen(help.closeName), name);
    case HelpControl::kWindow:
      break;  // its title, as the window system gives it
  }
  return AccessibleBase::get_accName(child, name);
}

HRESULT HelpControlAccessible::get_accDescription(VARIANT child, BSTR* description) {
  // Only the dialog gets a description from the core; the picture, the box and Close take the base
  // answer.
  if (!Connected() || ChildIdOf(child) != CHILDID_SELF || which_ != HelpControl::kWindow) {
    return AccessibleBase::get_accDescription(child, description);
  }
  return GiveText(Widen(events_.DescribeHelpWindow().description), description);
}

HRESULT HelpControlAccessible::get_accRole(VARIANT child, VARIANT* role) {
  if (!Connected() || ChildIdOf(child) != CHILDID_SELF) {
    return AccessibleBase::get_accRole(child, role);
  }
  switch (which_) {
    case HelpControl::kPicture:
      return GiveNumber(ROLE_SYSTEM_GRAPHIC, role);
    case HelpControl::kBox:
      return GiveNumber(ROLE_SYSTEM_CHECKBUTTON, role);
    case HelpControl::kClose:
      return GiveNumber(ROLE_SYSTEM_PUSHBUTTON, role);
    case HelpControl::kWindow:
      return GiveNumber(ROLE_SYSTEM_DIALOG, role);
  }
  // Reached only if which_ holds none of the four values, as each case returns.
  return E_UNEXPECTED;
}

}  // namespace tavorin::win32
