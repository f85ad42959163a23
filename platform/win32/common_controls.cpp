/*
 * Reaches the common controls library through one function-local static, built by whichever
 * wrapper is called first. Building it also registers the control classes, so adding a subclass
 * has that effect too. When a function was not found, the subclass wrappers return FALSE or, for
 * the message one, hand the message to DefWindowProcW.
 */
#include "platform/win32/common_controls.h"

#include "platform/win32/system_library.h"

namespace tavorin::win32 {

namespace {

// Stays loaded from its first use to the end of the process.
struct ComCtl32 {
  SystemLibrary library{L"comctl32.dll", SystemLibrary::Lookup::ManifestThenSystemFolder};
  decltype(&InitCommonControlsEx) initialize =
      library.Function<decltype(&InitCommonControlsEx)>("InitCommonControlsEx");
  decltype(&SetWindowSubclass) subclass =
      library.Function<decltype(&SetWindowSubclass)>("SetWindowSubclass");
  decltype(&RemoveWindowSubclass) removeSubclass =
      library.Function<decltype(&RemoveWindowSubclass)>("RemoveWindowSubclass");
  decltype(&DefSubclassProc) nextProcedure =
      library.Function<decltype(&DefSubclassProc)>("DefSubclassProc");
  // Must stay below `initialize`, which the lambda reads while the object is being built.
  bool registered = [this] {
    const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
    return initialize != nullptr && initialize(&controls) != FALSE;
  }();
};

const ComCtl32& TheComCtl32() {
  static const ComCtl32 comctl32;
  return comctl32;
}

}  // namespace

// Reports the one attempt made at construction: after a failure, later calls return false without
// trying again.
bool LoadCommonControls() { return TheComCtl32().registered; }

BOOL AddWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
  const ComCtl32& comctl32 = TheComCtl32();
  return comctl32.subclass != nullptr ? comctl32.subclass(window, procedure, id, data) : FALSE;
}

BOOL DropWindowSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) {
  const ComCtl32& comctl32 = TheComCtl32();
  return comctl32.removeSubclass != nullptr ? comctl32.removeSubclass(window, procedure, id)
                                            : FALSE;
}

LRESULT NextSubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const ComCtl32& comctl32 = TheComCtl32();
  return comctl32.nextProcedure != nullptr ? comctl32.nextProcedure(window, message, wParam, lParam)
                                           : DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace tavorin::win32
