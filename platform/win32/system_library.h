// A library of the system folder, loaded when first needed rather than at every start.
#pragma once

#include "platform/win32/raii.h"
#include "platform/win32/windows_headers.h"

namespace tavorin::win32 {

inline void CloseLibrary(HMODULE library) { FreeLibrary(library); }

class SystemLibrary {
 public:
  // `name` is looked up in the system folder only, never beside the program or in the
  // current folder, where another could have been put in its place.
  explicit SystemLibrary(const wchar_t* name);

  // Where a library's copy is looked for.
  enum class Lookup {
    SystemFolder,
    // The version the program's manifest names first (a side-by-side copy), else the
    // system folder's: as the loader finds a library the program imports.
    ManifestThenSystemFolder,
  };
  SystemLibrary(const wchar_t* name, Lookup lookup);

  // The exported function `name` as type F (a function pointer), or null when the library
  // or the function is missing.
  template <typename F>
  [[nodiscard]] F Function(const char* name) const {
    if (!module_) {
      return nullptr;
    }
    // GetProcAddress gives every export one generic type; the caller names the real one.
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module_.Get(), name)));
  }

 private:
  Owned<HMODULE, CloseLibrary> module_;
};

}  // namespace tavorin::win32
