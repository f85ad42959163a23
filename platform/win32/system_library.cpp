#include "platform/win32/system_library.h"

#include <string>

namespace tavorin::win32 {

SystemLibrary::SystemLibrary(const wchar_t* name) : SystemLibrary(name, Lookup::SystemFolder) {}

SystemLibrary::SystemLibrary(const wchar_t* name, Lookup lookup) {
  if (lookup == Lookup::ManifestThenSystemFolder) {
    // A bare name is what the manifest's redirection answers; the flag keeps the search
    // after it to the system folder.
    module_.Reset(LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
    return;
  }
  wchar_t folder[MAX_PATH]{};
  const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) {
    return;
  }
  const std::wstring path = std::wstring(folder, length) + L"\\" + name;
  module_.Reset(LoadLibraryExW(path.c_str(), nullptr, 0));
}

}  // namespace tavorin::win32
