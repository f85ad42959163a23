// The clock window as assistive technology sees it on Windows: a client area named by
// the face's reading, with the hot spots as push buttons (simple children 1-7, left to
// right). Names and actions come from the core, asked each time a client asks; nothing
// is announced by itself, so the reading's change each second floods no screen reader.
#pragma once

#include <optional>

#include "platform/platform.h"
#include "platform/win32/accessible_base.h"

namespace tavorin::win32 {

// What the accessible object asks of the clock window.
class FaceAccessibleSource {
 public:
  // The window and its buttons, their places within the window among them.
  [[nodiscard]] virtual AccessibleClockWindow Describe() const = 0;
  // The face cell under a point of the window, or -1: the core's one hit test.
  [[nodiscard]] virtual int CellAt(PixelPoint inWindow) const = 0;
  // Does a hot spot's default action once the client has its answer: the press may
  // end the process, and the client would then hear of a failed call.
  virtual void PressLater(int cell) = 0;

 protected:
  ~FaceAccessibleSource() = default;
};

class FaceAccessible final : public AccessibleBase {
 public:
  // A new object holding one reference.
  static FaceAccessible* Create(HWND window, FaceAccessibleSource& source);

  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;

 private:
  FaceAccessible(HWND window, ComRef<IAccessible> standard, FaceAccessibleSource& source);
  void OnDisconnect() override { source_ = nullptr; }

  // What a question about `child` is about, as the core describes the window now.
  struct Target {
    AccessibleClockWindow window;
    std::optional<AccessibleButton> button;  // nothing: the window itself
  };
  // Nothing for a child id that names no button.
  [[nodiscard]] std::optional<Target> TargetOf(const VARIANT& child) const;
  // A text only the window has (value, description, help, shortcut): the window's answer
  // from `askWindow`, none for a button.
  template <typename AskWindow>
  HRESULT SelfOnlyText(const VARIANT& child, BSTR* out, AskWindow askWindow) const;

  FaceAccessibleSource* source_;
};

}  // namespace tavorin::win32
