/*
 * Judges paths by the names the file system finally gives them, to tell whether a program stands
 * under Program Files and whether two paths name one file. FinalPath opens the file and asks its
 * handle for the resolved name; InProgramFiles then compares component by component, SameFile the
 * whole string. When a path cannot be resolved, InProgramFiles answers false, while SameFile falls
 * back on the paths as text.
 */
#include "platform/win32/install_location.h"

#include <shlobj.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/com_runtime.h"
#include "platform/win32/raii.h"
#include "platform/win32/system_library.h"

namespace tavorin::win32 {

namespace {

inline void CloseFile(HANDLE file) { CloseHandle(file); }
using FileHandle = Owned<HANDLE, CloseFile>;

// Empty parts are dropped, so doubled, leading and trailing separators make no difference:
// "C:\Program Files\" gives "C:" and "Program Files".
std::vector<std::wstring> Components(const std::wstring& path) {
  std::vector<std::wstring> parts;
  std::wstring part;
  for (const wchar_t c : path) {
    if (c == L'\\' || c == L'/') {
      if (!part.empty()) parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) parts.push_back(part);
  return parts;
}

// An ordinal comparison does not vary with the user's locale. A failed call returns 0, not
// CSTR_EQUAL, and so counts as different.
bool SameName(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool Inside(const std::wstring& folder, const std::wstring& path) {
  const std::vector<std::wstring> outer = Components(folder);
  const std::vector<std::wstring> inner = Components(path);
  // The path must be longer than the folder's, so a folder is not inside itself; an empty folder
  // would otherwise match every path, as the loop would compare nothing.
  if (outer.empty() || inner.size() <= outer.size()) {
    return false;
  }
  for (std::size_t i = 0; i < outer.size(); ++i) {
    if (!SameName(outer[i], inner[i])) return false;
  }
  return true;
}

// The shell is loaded on first need: the only caller asks after the face is shown.
std::optional<std::wstring> KnownFolder(const KNOWNFOLDERID& id) {
  // Both statics are set up once, and a function that was not found stays null for later calls.
  static const SystemLibrary shell32(L"shell32.dll");
  static const auto known_folder_path =
      shell32.Function<decltype(&SHGetKnownFolderPath)>("SHGetKnownFolderPath");
  if (known_folder_path == nullptr) {
    return std::nullopt;
  }
  PWSTR raw = nullptr;
  const HRESULT result = known_folder_path(id, 0, nullptr, &raw);
  std::optional<std::wstring> path;
  if (SUCCEEDED(result) && raw != nullptr) {
    path = std::wstring(raw);
  }
  FreeComMemory(raw);
  return path;
}

// "\\?\C:\..." to "C:\...", "\\?\UNC\server\..." to "\\server\...": the form a command
// line and a Run value use.
std::wstring WithoutLongPathPrefix(std::wstring path) {
  constexpr std::wstring_view kUnc = L"\\\\?\\UNC\\";
  constexpr std::wstring_view kLong = L"\\\\?\\";
  // Tested first, because such a path also starts with the shorter prefix: cutting only that would
  // leave "UNC\server\...", a relative path.
  if (path.starts_with(kUnc)) {
    return L"\\\\" + path.substr(kUnc.size());
  }
  if (path.starts_with(kLong)) {
    return path.substr(kLong.size());
  }
  return path;
}

std::wstring FullPath(std::wstring_view path) {
  const std::wstring name(path);
  // Without a buffer the call returns the size with the closing null, with one the length without
  // it: 5 and then 4 for "C:\a". A second result that does not fit means the answer changed in
  // between.
  const DWORD length = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (length == 0) {
    return name;
  }
  std::wstring full(length, L'\0');
  const DWORD written = GetFullPathNameW(name.c_str(), length, full.data(), nullptr);
  if (written == 0 || written >= length) {
    return name;
  }
  full.resize(written);
  return full;
}

}  // namespace

std::optional<std::wstring> FinalPath(std::wstring_view path) {
  const std::wstring name(path);
  // No access rights are asked for, as only the name is wanted. FILE_FLAG_BACKUP_SEMANTICS is what
  // lets CreateFileW open a folder, which InProgramFiles needs.
  HANDLE raw = CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (raw == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  const FileHandle file(raw);
  std::wstring real(MAX_PATH, L'\0');
  // A buffer too small makes the call return the size needed, closing null included: for a
  // 300-character name the first call gives 301, the buffer grows to 302 and the second gives 300.
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(
        file.Get(), real.data(), static_cast<DWORD>(real.size()), FILE_NAME_NORMALIZED);
    if (length == 0) {
      return std::nullopt;
    }
    if (length < real.size()) {
      real.resize(length);
      return WithoutLongPathPrefix(std::move(real));
    }
    real.resize(length + 1);
  }
}

bool InProgramFiles(std::wstring_view program) {
  const std::optional<std::wstring> real_program = FinalPath(program);
  if (!real_program) {
    return false;
  }
  for (const KNOWNFOLDERID* id : {&FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86}) {
    const std::optional<std::wstring> folder = KnownFolder(*id);
    if (!folder) continue;
    const std::optional<std::wstring> real_folder = FinalPath(*folder);
    if (real_folder && Inside(*real_folder, *real_program)) {
      return true;
    }
  }
  return false;
}

bool SameFile(std::wstring_view a, std::wstring_view b) {
  const std::optional<std::wstring> finalA = FinalPath(a);
  const std::optional<std::wstring> finalB = FinalPath(b);
  // Final paths are compared only as a pair: a resolved name set against an unresolved one could
  // make one file look like two.
  if (finalA && finalB) {
    return SameName(*finalA, *finalB);
  }
  return SameName(FullPath(a), FullPath(b));
}

}  // namespace tavorin::win32
