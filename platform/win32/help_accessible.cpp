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
  }
  return E_UNEXPECTED;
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
  }
  return E_UNEXPECTED;
}

}  // namespace tavorin::win32
