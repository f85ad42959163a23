/*
 * Resolves the COM, automation and accessibility functions by name at run time, so that a library
 * is loaded by the first call that needs it. Three function-local statics each hold one library
 * with its function pointers, and the public wrappers test a pointer for null before calling
 * through it. Only the ole32 holder has state that changes later: whether the apartment was
 * entered and so must be left.
 */
#include "platform/win32/com_runtime.h"

#include "platform/win32/system_library.h"

// Needs windows.h first.
#include <oleacc.h>

namespace tavorin::win32 {

namespace {

// Each library stays loaded from its first use to the end of the process.
struct Ole32 {
  // Declared first because members are initialised in declaration order and the lookups below read
  // it.
  SystemLibrary library{L"ole32.dll"};
  decltype(&CoInitializeEx) initialize =
      library.Function<decltype(&CoInitializeEx)>("CoInitializeEx");
  decltype(&CoUninitialize) uninitialize =
      library.Function<decltype(&CoUninitialize)>("CoUninitialize");
  decltype(&CoDisconnectObject) disconnect =
      library.Function<decltype(&CoDisconnectObject)>("CoDisconnectObject");
  decltype(&CoTaskMemFree) free = library.Function<decltype(&CoTaskMemFree)>("CoTaskMemFree");
  bool entered = false;

  Ole32() = default;
  Ole32(const Ole32&) = delete;
  Ole32& operator=(const Ole32&) = delete;
  // The body runs before `library` is destroyed, so the pointer can still be called here.
  ~Ole32() {
    if (entered) {
      uninitialize();
    }
  }
};

struct OleAut32 {
  SystemLibrary library{L"oleaut32.dll"};
  decltype(&SysAllocStringLen) allocate =
      library.Function<decltype(&SysAllocStringLen)>("SysAllocStringLen");
};

struct OleAcc {
  SystemLibrary library{L"oleacc.dll"};
  decltype(&LresultFromObject) result =
      library.Function<decltype(&LresultFromObject)>("LresultFromObject");
  decltype(&CreateStdAccessibleObject) standard =
      library.Function<decltype(&CreateStdAccessibleObject)>("CreateStdAccessibleObject");
};

Ole32& TheOle32() {
  static Ole32 ole32;
  return ole32;
}

const OleAut32& TheOleAut32() {
  static const OleAut32 oleaut32;
  return oleaut32;
}

const OleAcc& TheOleAcc() {
  static const OleAcc oleacc;
  return oleacc;
}

}  // namespace

void EnterComApartment() {
  Ole32& ole32 = TheOle32();
  if (!ole32.entered && ole32.initialize != nullptr && ole32.uninitialize != nullptr) {
    // S_FALSE, for a thread that was already initialised, counts as success and needs its own
    // CoUninitialize. A failure leaves `entered` false, so a later call tries again.
    ole32.entered = SUCCEEDED(ole32.initialize(nullptr, COINIT_APARTMENTTHREADED));
  }
}

void DisconnectComObject(IUnknown* object) {
  const Ole32& ole32 = TheOle32();
  if (ole32.disconnect != nullptr) {
    ole32.disconnect(object, 0);
  }
}

void FreeComMemory(void* memory) {
  // Null returns before TheOle32(), so it never loads the library.
  if (memory == nullptr) {
    return;
  }
  const Ole32& ole32 = TheOle32();
  if (ole32.free != nullptr) {
    ole32.free(memory);
  }
}

BSTR NewComString(std::wstring_view text) {
  const OleAut32& oleaut32 = TheOleAut32();
  if (oleaut32.allocate == nullptr) {
    return nullptr;
  }
  // The length is passed explicitly, so null characters inside the text are copied too.
  return oleaut32.allocate(text.data(), static_cast<UINT>(text.size()));
}

LRESULT AccessibleResult(REFIID id, WPARAM wParam, IUnknown* object) {
  const OleAcc& oleacc = TheOleAcc();
  return oleacc.result != nullptr ? oleacc.result(id, wParam, object) : 0;
}

HRESULT CreateStandardAccessible(HWND window, LONG objectId, REFIID id, void** object) {
  const OleAcc& oleacc = TheOleAcc();
  if (oleacc.standard == nullptr) {
    *object = nullptr;
    return E_FAIL;
  }
  return oleacc.standard(window, objectId, id, object);
}

}  // namespace tavorin::win32
