/*
 * Finds a top-level window by class, asks Active Accessibility for the object of its client area,
 * or of one of its controls, and prints what it and its children answer, or performs a child's
 * default action. Both commands go the same way: report whether the window was found, enter COM,
 * obtain the object, then question it. A missing window is an answer and returns 0; a missing
 * object returns 2 after its HRESULT is printed.
 */
#include "accessible_command.h"

#include <windows.h>
// oleacc.h needs the types of windows.h first.
#include <oleacc.h>

#include <string>

#include "probe_output.h"
#include "window_commands.h"

namespace probe {

namespace {

// The thread in COM for the probe's one question.
class Apartment {
 public:
  // A failed entry must not be balanced with CoUninitialize, so the outcome is kept for the
  // destructor. S_FALSE, for a thread already in COM, counts as success and does need the
  // balancing call.
  Apartment() : entered_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;
  ~Apartment() {
    if (entered_) {
      CoUninitialize();
    }
  }

 private:
  bool entered_;
};

// One reference to the object, released at the end of its scope.
class Object {
 public:
  // On failure object_ stays null and result_ tells why. The arrow operator does not check, so
  // callers test the bool first.
  explicit Object(HWND window) {
    result_ = AccessibleObjectFromWindow(window, OBJID_CLIENT, __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&object_));
  }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object() {
    if (object_ != nullptr) {
      object_->Release();
    }
  }
  [[nodiscard]] HRESULT Result() const { return result_; }
  IAccessible* operator->() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  IAccessible* object_ = nullptr;
  HRESULT result_ = E_FAIL;
};

VARIANT Child(long id) {
  VARIANT child;
  VariantInit(&child);
  child.vt = VT_I4;
  child.lVal = id;
  return child;
}

// A BSTR answer, freed; "" for none, "<error 0x...>" for a failed question.
std::string Text(HRESULT result, BSTR text) {
  std::string answer;
  if (FAILED(result)) {
    answer = "<error " + Hex(static_cast<unsigned long>(result)) + ">";
  } else if (text != nullptr) {
    answer = ToUtf8(std::wstring_view(text, SysStringLen(text)));
  }
  SysFreeString(text);
  return answer;
}

void PutAbout(const Object& object, long id, const std::string& prefix) {
  BSTR text = nullptr;
  HRESULT result = object->get_accName(Child(id), &text);
  Put(prefix + "name", Text(result, text));
  text = nullptr;
  result = object->get_accDescription(Child(id), &text);
  Put(prefix + "description", Text(result, text));
  text = nullptr;
  result = object->get_accDefaultAction(Child(id), &text);
  Put(prefix + "action", Text(result, text));
  VARIANT role;
  VariantInit(&role);
  result = object->get_accRole(Child(id), &role);
  // -1 stands for a failed call and also for a role given as a string instead of a number.
  Put(prefix + "role", SUCCEEDED(result) && role.vt == VT_I4 ? role.lVal : -1);
  VariantClear(&role);
  LONG left = 0;
  LONG top = 0;
  LONG width = 0;
  LONG height = 0;
  result = object->accLocation(&left, &top, &width, &height, Child(id));
  Put(prefix + "location", SUCCEEDED(result)
                               ? std::to_string(left) + "," + std::to_string(top) + "," +
                                     std::to_string(width) + "," + std::to_string(height)
                               : "<error " + Hex(static_cast<unsigned long>(result)) + ">");
}

// Control id 0 means the window itself. An id the window does not have gives null, which is
// printed as found=0.
HWND Target(const std::wstring& windowClass, int controlId) {
  HWND window = FindTopLevel(windowClass);
  if (window != nullptr && controlId != 0) {
    window = GetDlgItem(window, controlId);
  }
  return window;
}

}  // namespace

int AccessibleCommand(const std::wstring& windowClass, int controlId) {
  HWND window = Target(windowClass, controlId);
  Put("found", window != nullptr ? 1 : 0);
  if (window == nullptr) {
    return 0;
  }
  // Declared before the object so that it is destroyed after it: the reference has to be released
  // while the thread is still in COM.
  const Apartment apartment;
  const Object object(window);
  Put("result", Hex(static_cast<unsigned long>(object.Result())));
  if (!object) {
    return 2;
  }
  PutAbout(object, CHILDID_SELF, "");
  LONG count = 0;
  const HRESULT counted = object->get_accChildCount(&count);
  Put("children", SUCCEEDED(counted) ? count : -1);
  // Child ids start at 1, as 0 is CHILDID_SELF: a count of 2 prints child.1. and child.2. lines.
  // After a failed count no child is asked.
  for (long id = 1; SUCCEEDED(counted) && id <= count; ++id) {
    PutAbout(object, id, "child." + std::to_string(id) + ".");
  }
  return 0;
}

int PressCommand(const std::wstring& windowClass, long childId) {
  HWND window = Target(windowClass, 0);
  Put("found", window != nullptr ? 1 : 0);
  if (window == nullptr) {
    return 0;
  }
  const Apartment apartment;
  const Object object(window);
  if (!object) {
    Put("result", Hex(static_cast<unsigned long>(object.Result())));
    return 2;
  }
  // The action's HRESULT is the answer, so a refused action still returns 0.
  Put("result", Hex(static_cast<unsigned long>(object->accDoDefaultAction(Child(childId)))));
  return 0;
}

}  // namespace probe
