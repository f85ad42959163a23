// An IAccessible for one window's client area that answers as the window system's
// standard object for it does, except where a derived class knows better. It serves only
// while its window lives: once disconnected, every question a client still holding it
// asks is answered CO_E_OBJNOTCONNECTED.
#pragma once

#include <optional>
#include <string_view>

#include "platform/win32/com_ref.h"
#include "platform/win32/com_runtime.h"
#include "platform/win32/windows_headers.h"

// Needs windows.h first.
#include <oleacc.h>

namespace tavorin::win32 {

class AccessibleBase : public IAccessible {
 public:
  AccessibleBase(const AccessibleBase&) = delete;
  AccessibleBase& operator=(const AccessibleBase&) = delete;

  // The window is going: answer nothing more, and cut off clients in other processes.
  void Disconnect();

  // IUnknown
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IDispatch: no type information; clients call the IAccessible methods directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* argument) override;

  // IAccessible: the standard object's answers.
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
  HRESULT STDMETHODCALLTYPE get_accChildCount(LONG* count) override;
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override;
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override;
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override;
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override;
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override;
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override;
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override;
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) override;
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* children) override;
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override;
  HRESULT STDMETHODCALLTYPE accSelect(LONG flags, VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                        VARIANT child) override;
  HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT* end) override;
  HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT* child) override;
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override;
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override;
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override;

 protected:
  // Null `standard` leaves every question the derived class does not answer unanswered.
  AccessibleBase(HWND window, ComRef<IAccessible> standard);
  virtual ~AccessibleBase() = default;

  [[nodiscard]] bool Connected() const { return window_ != nullptr; }
  [[nodiscard]] HWND Window() const { return window_; }
  // What a derived class lets go of when the window goes, besides the standard object.
  virtual void OnDisconnect() {}

  // Text for a client (a new BSTR), S_FALSE with none for empty text.
  static HRESULT GiveText(std::wstring_view text, BSTR* out);
  static HRESULT GiveNumber(LONG number, VARIANT* out);

 private:
  // A question passed on to the standard object, while the window lives and has one.
  template <typename Call>
  HRESULT AskStandard(Call call) const;

  ULONG references_ = 1;
  HWND window_;
  ComRef<IAccessible> standard_;
};

// The child a client names: CHILDID_SELF (0) or a child's id; nothing for a VARIANT
// that is not a number.
std::optional<LONG> ChildIdOf(const VARIANT& child);

// The standard object of `window`'s client area, or nothing when the system has none.
ComRef<IAccessible> StandardAccessible(HWND window);

// The accessible object a window hands to clients that ask for its client area: made on
// the first question, disconnected when this owner goes (with the window it serves).
template <typename T>
class AccessibleServer {
 public:
  AccessibleServer() = default;
  AccessibleServer(const AccessibleServer&) = delete;
  AccessibleServer& operator=(const AccessibleServer&) = delete;
  ~AccessibleServer() {
    if (object_) {
      object_->Disconnect();
    }
  }

  // The answer to WM_GETOBJECT for OBJID_CLIENT; `make` builds the object (a new T*
  // holding one reference) the first time.
  template <typename Make>
  LRESULT Answer(WPARAM wParam, Make make) {
    if (!object_) {
      EnterComApartment();
      object_.Reset(make());
    }
    return AccessibleResult(__uuidof(IAccessible), wParam,
                            static_cast<IAccessible*>(object_.Get()));
  }

 private:
  ComRef<T> object_;
};

// WM_GETOBJECT's object id, which Windows passes as a 32-bit value in a wider lParam.
inline bool AsksForClient(LPARAM lParam) {
  return static_cast<LONG>(static_cast<DWORD>(lParam)) == OBJID_CLIENT;
}

}  // namespace tavorin::win32
