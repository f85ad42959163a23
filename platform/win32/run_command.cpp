/*
 * Finds the program file a command line names and compares it with a given one. The line is
 * expanded, trimmed and then split by its quotes, or by asking the file system which reading
 * exists. The answer for an unquoted line therefore depends on the files present at the time of
 * the call.
 */
#include "platform/win32/run_command.h"

#include <optional>

#include "platform/win32/install_location.h"
#include "platform/win32/windows_headers.h"

namespace tavorin::win32 {

namespace {

std::wstring Expanded(std::wstring_view command) {
  const std::wstring text(command);
  const DWORD length = ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
  if (length == 0) {
    return text;
  }
  std::wstring expanded(length, L'\0');
  const DWORD written = ExpandEnvironmentStringsW(text.c_str(), expanded.data(), length);
  // A result longer than `length` means the environment changed since the first call; the text
  // then stays unexpanded, as on failure.
  if (written == 0 || written > length) {
    return text;
  }
  expanded.resize(written - 1);  // the count includes the terminating zero
  return expanded;
}

std::wstring_view Trimmed(std::wstring_view text) {
  const auto first = text.find_first_not_of(L" \t");
  if (first == std::wstring_view::npos) {
    return {};
  }
  const auto last = text.find_last_not_of(L" \t");
  return text.substr(first, last - first + 1);
}

// A folder doesn't count, or one named like a shorter reading would end the search too early.
bool IsFile(const std::wstring& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

// An unquoted candidate as the logon tries it: as written, then with ".exe".
std::optional<std::wstring> ExistingProgram(std::wstring_view candidate) {
  std::wstring path(candidate);
  if (IsFile(path)) {
    return path;
  }
  path += L".exe";
  if (IsFile(path)) {
    return path;
  }
  return std::nullopt;
}

}  // namespace

std::wstring CommandProgram(std::wstring_view command) {
  const std::wstring expanded = Expanded(command);
  // `line` points into `expanded`, so results are copied out as strings of their own.
  const std::wstring_view line = Trimmed(expanded);
  if (line.starts_with(L'"')) {
    const auto closing = line.find(L'"', 1);
    // For "C:\a.exe" -x the closing quote is at 9, giving 8 characters from 1; with no closing
    // quote the rest of the line is taken.
    return std::wstring(line.substr(1, closing == std::wstring_view::npos ? closing : closing - 1));
  }
  // An unquoted path with spaces is ambiguous; the logon takes the first reading that
  // names a file, and so do we.
  for (std::size_t space = line.find(L' '); space != std::wstring_view::npos;
       space = line.find(L' ', space + 1)) {
    if (std::optional<std::wstring> program = ExistingProgram(line.substr(0, space))) {
      return *program;
    }
  }
  return ExistingProgram(line).value_or(std::wstring(line));
}

bool CommandStarts(std::wstring_view command, std::wstring_view program) {
  const std::wstring named = CommandProgram(command);
  return !named.empty() && SameFile(named, program);
}

}  // namespace tavorin::win32
