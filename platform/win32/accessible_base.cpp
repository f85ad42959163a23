/*
 * Implements a reference-counted IAccessible that passes its questions to the window's standard
 * object through AskStandard, so a derived class overrides just the answers it wants to change.
 * Two members steer this: window_ says whether the object still serves, standard_ whether there is
 * anyone to ask. Disconnect clears both, yet the object itself lives on until the last reference
 * is released, because clients may hold it longer than the window exists.
 */
#include "platform/win32/accessible_base.h"

#include <utility>

#include "platform/win32/com_runtime.h"

namespace tavorin::win32 {

// lVal is the valid member of the VARIANT's union only under VT_I4, so other types, VT_EMPTY and
// VT_I2 among them, give nothing.
std::optional<LONG> ChildIdOf(const VARIANT& child) {
  if (child.vt != VT_I4) {
    return std::nullopt;
  }
  return child.lVal;
}

ComRef<IAccessible> StandardAccessible(HWND window) {
  ComRef<IAccessible> standard;
  if (FAILED(CreateStandardAccessible(window, OBJID_CLIENT, __uuidof(IAccessible),
                                      reinterpret_cast<void**>(standard.Put())))) {
    // A failure has to end in a null reference, because AskStandard recognises a missing standard
    // object by null.
    standard.Reset();
  }
  return standard;
}

template <typename Call>
HRESULT AccessibleBase::AskStandard(Call call) const {
  // Must be tested before standard_: Disconnect clears both, so the other order would answer
  // E_NOTIMPL for a window that is gone.
  if (!Connected()) {
    return CO_E_OBJNOTCONNECTED;
  }
  if (!standard_) {
    return E_NOTIMPL;
  }
  return call(standard_.Get());
}

// The new object already counts one reference, the creator's, which must be adopted without
// another AddRef.
AccessibleBase::AccessibleBase(HWND window, ComRef<IAccessible> standard)
    : window_(window), standard_(std::move(standard)) {}

void AccessibleBase::Disconnect() {
  if (!Connected()) {
    return;
  }
  // Cleared first, so a call that comes in during the steps below already finds the object
  // disconnected; OnDisconnect therefore sees a null Window(). The caller must hold a reference
  // throughout, as AccessibleServer does, or letting the clients go could delete the object in
  // mid-call.
  window_ = nullptr;
  standard_.Reset();
  OnDisconnect();
  // Clients in other processes hold stubs that hold this object: let them go now.
  DisconnectComObject(static_cast<IAccessible*>(this));
}

HRESULT AccessibleBase::GiveText(std::wstring_view text, BSTR* out) {
  if (out == nullptr) {
    return E_POINTER;
  }
  *out = nullptr;
  if (text.empty()) {
    return S_FALSE;
  }
  *out = NewComString(text);
  // Empty text has returned above, so null here can only mean that the allocation failed.
  return *out != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT AccessibleBase::GiveNumber(LONG number, VARIANT* out) {
  if (out == nullptr) {
    return E_POINTER;
  }
  *out = VARIANT{};
  // The type must be set with the value: VARIANT{} is VT_EMPTY, under which a client would ignore
  // lVal.
  out->vt = VT_I4;
  out->lVal = number;
  return S_OK;
}

HRESULT AccessibleBase::QueryInterface(REFIID id, void** object) {
  if (object == nullptr) {
    return E_POINTER;
  }
  // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three ids
  // and the object's IUnknown identity stays the same. The reference added belongs to the caller.
  if (IsEqualIID(id, __uuidof(IUnknown)) || IsEqualIID(id, __uuidof(IDispatch)) ||
      IsEqualIID(id, __uuidof(IAccessible))) {
    *object = static_cast<IAccessible*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG AccessibleBase::AddRef() { return ++references_; }

ULONG AccessibleBase::Release() {
  // The count is kept in a local because references_ is gone after delete. Created at 1, a
  // client's QueryInterface makes 2; the owner's Release leaves 1 and the client's 0, which
  // deletes.
  const ULONG left = --references_;
  if (left == 0) {
    delete this;
  }
  return left;
}

HRESULT AccessibleBase::GetTypeInfoCount(UINT* count) {
  if (count == nullptr) {
    return E_POINTER;
  }
  *count = 0;
  return S_OK;
}

HRESULT AccessibleBase::GetTypeInfo(UINT /*index*/, LCID /*locale*/, ITypeInfo** info) {
  if (info != nullptr) {
    *info = nullptr;
  }
  return E_NOTIMPL;
}

HRESULT AccessibleBase::GetIDsOfNames(REFIID /*id*/, LPOLESTR* /*names*/, UINT /*count*/,
                                      LCID /*locale*/, DISPID* /*ids*/) {
  return E_NOTIMPL;
}

// Like the other IDispatch methods here, this does not look at the window, so its answer is the
// same after Disconnect.
HRESULT AccessibleBase::Invoke(DISPID /*member*/, REFIID /*id*/, LCID /*locale*/, WORD /*flags*/,
                               DISPPARAMS* /*parameters*/, VARIANT* /*result*/,
                               EXCEPINFO* /*exception*/, UINT* /*argument*/) {
  return E_NOTIMPL;
}

// The lambdas here may capture by reference, since AskStandard runs them before it returns.
HRESULT AccessibleBase::get_accParent(IDispatch** parent) {
  return AskStandard([&](IAccessible* standard) { return standard->get_accParent(parent); });
}

// A derived class with children of its own has to override this together with get_accChild,
// accNavigate and accHitTest, or the answers would describe different trees.
HRESULT AccessibleBase::get_accChildCount(LONG* count) {
  return AskStandard([&](IAccessible* standard) { return standard->get_accChildCount(count); });
}

HRESULT AccessibleBase::get_accChild(VARIANT child, IDispatch** object) {
  return AskStandard([&](IAccessible* standard) { return standard->get_accChild(child, object); });
}

HRESULT AccessibleBase::get_accName(VARIANT child, BSTR* name) {
  return AskStandard([&](IAccessible* standard) { return standard->get_accName(child, name); });
}

HRESULT AccessibleBase::get_accValue(VARIANT child, BSTR* value) {
  return AskStandard([&](IAccessible* standard) { return standard->get_accValue(child, value); });
}

HRESULT AccessibleBase::get_accDescription(VARIANT child, BSTR* description) {
  return AskStandard(
      [&](IAccessible* standard) { return standard->get_accDescription(child, description); });
}

HRESULT AccessibleBase::get_accRole(VARIANT child, VARIANT* role) {
  return AskStandard([&](IAccessible* standard) { return standard->get_accRole(child, role); });
}

HRESULT AccessibleBase::get_accState(VARIANT child, VARIANT* state) {
  return AskStandard([&](IAccessible* standard) { return standard->get_accState(child, state); });
}

HRESULT AccessibleBase::get_accHelp(VARIANT child, BSTR* help) {
  return AskStandard([&](IAccessible* standard) { return standard->get_accHelp(child, help); });
}

HRESULT AccessibleBase::get_accHelpTopic(BSTR* file, VARIANT child, LONG* topic) {
  return AskStandard(
      [&](IAccessible* standard) { return standard->get_accHelpTopic(file, child, topic); });
}

HRESULT AccessibleBase::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) {
  return AskStandard(
      [&](IAccessible* standard) { return standard->get_accKeyboardShortcut(child, shortcut); });
}

HRESULT AccessibleBase::get_accFocus(VARIANT* child) {
  return AskStandard([&](IAccessible* standard) { return standard->get_accFocus(child); });
}

HRESULT AccessibleBase::get_accSelection(VARIANT* children) {
  return AskStandard([&](IAccessible* standard) { return standard->get_accSelection(children); });
}

HRESULT AccessibleBase::get_accDefaultAction(VARIANT child, BSTR* action) {
  return AskStandard(
      [&](IAccessible* standard) { return standard->get_accDefaultAction(child, action); });
}

HRESULT AccessibleBase::accSelect(LONG flags, VARIANT child) {
  return AskStandard([&](IAccessible* standard) { return standard->accSelect(flags, child); });
}

HRESULT AccessibleBase::accLocation(LONG* left, LONG* top, LONG* width, LONG* height,
                                    VARIANT child) {
  return AskStandard([&](IAccessible* standard) {
    return standard->accLocation(left, top, width, height, child);
  });
}

HRESULT AccessibleBase::accNavigate(LONG direction, VARIANT start, VARIANT* end) {
  return AskStandard(
      [&](IAccessible* standard) { return standard->accNavigate(direction, start, end); });
}

HRESULT AccessibleBase::accHitTest(LONG x, LONG y, VARIANT* child) {
  return AskStandard([&](IAccessible* standard) { return standard->accHitTest(x, y, child); });
}

HRESULT AccessibleBase::accDoDefaultAction(VARIANT child) {
  return AskStandard([&](IAccessible* standard) { return standard->accDoDefaultAction(child); });
}

// Writing is refused without asking the standard object; the connection only decides which error
// the client gets.
HRESULT AccessibleBase::put_accName(VARIANT /*child*/, BSTR /*name*/) {
  return Connected() ? E_NOTIMPL : CO_E_OBJNOTCONNECTED;
}

HRESULT AccessibleBase::put_accValue(VARIANT /*child*/, BSTR /*value*/) {
  return Connected() ? E_NOTIMPL : CO_E_OBJNOTCONNECTED;
}

}  // namespace tavorin::win32
