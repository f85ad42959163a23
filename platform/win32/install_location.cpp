#include "platform/win32/install_location.h"

#include <shlobj.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/raii.h"

namespace tavorin::win32 {

namespace {

inline void CloseFile(HANDLE file) { CloseHandle(file); }
using FileHandle = Owned<HANDLE, CloseFile>;

// The path with every link resolved, as the file system names it, or nothing.
std::optional<std::wstring> RealPath(const std::wstring& path) {
  HANDLE raw = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                           nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (raw == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  const FileHandle file(raw);
  std::wstring real(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetFinalPathNameByHandleW(
        file.Get(), real.data(), static_cast<DWORD>(real.size()), FILE_NAME_NORMALIZED);
    if (length == 0) {
      return std::nullopt;
    }
    if (length < real.size()) {
      real.resize(length);
      return real;
    }
    real.resize(length + 1);
  }
}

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

bool SameName(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool Inside(const std::wstring& folder, const std::wstring& path) {
  const std::vector<std::wstring> outer = Components(folder);
  const std::vector<std::wstring> inner = Components(path);
  if (outer.empty() || inner.size() <= outer.size()) {
    return false;
  }
  for (std::size_t i = 0; i < outer.size(); ++i) {
    if (!SameName(outer[i], inner[i])) return false;
  }
  return true;
}

std::optional<std::wstring> KnownFolder(const KNOWNFOLDERID& id) {
  PWSTR raw = nullptr;
  const HRESULT result = SHGetKnownFolderPath(id, 0, nullptr, &raw);
  std::optional<std::wstring> path;
  if (SUCCEEDED(result) && raw != nullptr) {
    path = std::wstring(raw);
  }
  CoTaskMemFree(raw);
  return path;
}

}  // namespace

bool InProgramFiles(std::wstring_view program) {
  const std::optional<std::wstring> real_program = RealPath(std::wstring(program));
  if (!real_program) {
    return false;
  }
  for (const KNOWNFOLDERID* id : {&FOLDERID_ProgramFiles, &FOLDERID_ProgramFilesX86}) {
    const std::optional<std::wstring> folder = KnownFolder(*id);
    if (!folder) continue;
    const std::optional<std::wstring> real_folder = RealPath(*folder);
    if (real_folder && Inside(*real_folder, *real_program)) {
      return true;
    }
  }
  return false;
}

}  // namespace tavorin::win32
