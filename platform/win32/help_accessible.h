// The help window and its controls as assistive technology sees them on Windows: the
// window a dialog, titled, described for a keyboard user; the picture with its text
// alternative, the check box named by the label beside it (its own text is a historical
// placeholder), Close as a button. The core's words, asked each time.
#pragma once

#include "platform/platform.h"
#include "platform/win32/accessible_base.h"

namespace tavorin::win32 {

enum class HelpControl { kPicture, kBox, kClose, kWindow };

class HelpControlAccessible final : public AccessibleBase {
 public:
  // A new object for `control`, the window of `which`, holding one reference. `events`
  // outlives the window.
  static HelpControlAccessible* Create(HWND control, HelpControl which,
                                       const PlatformEvents& events);

  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;

 private:
  HelpControlAccessible(HWND control, ComRef<IAccessible> standard, HelpControl which,
                        const PlatformEvents& events);

  HelpControl which_;
  const PlatformEvents& events_;
};

}  // namespace tavorin::win32
