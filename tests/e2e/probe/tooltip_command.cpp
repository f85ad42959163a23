/*
 * Reads the tools of tooltip controls that live in another process and prints one line per tool.
 * TooltipsCommand finds the window, opens its process and allocates one RemoteBlock there;
 * ListTools then walks the tooltip windows of that window's thread. Each query is a round trip:
 * write a TTTOOLINFOW into the block, send the message with the block's address, read the answer
 * back. All queries share the same block, so they must run one after another and reset it before
 * each use.
 */
#include "tooltip_command.h"

#include <windows.h>
// commctrl.h needs the types of windows.h first.
#include <commctrl.h>

#include <string>
#include <vector>

#include "probe_output.h"
#include "unique_handle.h"
#include "window_commands.h"

namespace probe {

namespace {

// Counted in wchar_t with the terminator, so the text buffer takes 2048 bytes and longer tips are
// cut.
constexpr size_t kTextChars = 1024;
constexpr UINT kTimeoutMs = 3000;

// Tooltip messages carry pointers that the control dereferences in its own
// process, so every structure they point to lives in memory allocated there.
class RemoteBlock {
 public:
  // The block borrows the process handle and does not close it; the handle must stay open until
  // the destructor has run. A failed allocation leaves address() null, which the caller has to
  // check before Write or Read.
  RemoteBlock(HANDLE process, size_t size)
      : process_(process),
        address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {
  }
  ~RemoteBlock() {
    if (address_ != nullptr) {
      // MEM_RELEASE demands a size of 0 and frees the whole reservation.
      VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
    }
  }
  RemoteBlock(const RemoteBlock&) = delete;
  RemoteBlock& operator=(const RemoteBlock&) = delete;

  [[nodiscard]] char* address() const { return static_cast<char*>(address_); }
  // Offsets are in bytes because address() is a char pointer. A partial copy counts as failure, as
  // it does in Read.
  bool Write(size_t offset, const void* data, size_t size) const {
    SIZE_T done = 0;
    return WriteProcessMemory(process_, address() + offset, data, size, &done) && done == size;
  }
  bool Read(size_t offset, void* data, size_t size) const {
    SIZE_T done = 0;
    return ReadProcessMemory(process_, address() + offset, data, size, &done) && done == size;
  }

 private:
  HANDLE process_;
  void* address_;
};

struct Tool {
  TTTOOLINFOW info{};
  std::wstring text;
};

std::vector<HWND> TooltipWindowsOfThread(DWORD threadId) {
  std::vector<HWND> found;
  EnumThreadWindows(
      threadId,
      [](HWND hwnd, LPARAM param) -> BOOL {
        wchar_t name[64] = {};
        GetClassNameW(hwnd, name, 64);
        // Window class names are case-insensitive in Windows, hence the comparison without case.
        if (_wcsicmp(name, TOOLTIPS_CLASSW) == 0) {
          reinterpret_cast<std::vector<HWND>*>(param)->push_back(hwnd);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The message's own result may well be 0, so `ok` alone tells whether the window answered within
// the timeout. On failure the returned value is 0.
LRESULT Send(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, bool& ok) {
  DWORD_PTR result = 0;
  ok = SendMessageTimeoutW(hwnd, message, wParam, lParam, SMTO_ABORTIFHUNG, kTimeoutMs, &result) !=
       0;
  return static_cast<LRESULT>(result);
}

// One remote block holds a TTTOOLINFOW followed by the text buffer it points to.
bool ReadTool(HWND tooltip, const RemoteBlock& block, int index, Tool& tool) {
  const size_t textOffset = sizeof(TTTOOLINFOW);
  // An address in the other process: it is stored in the structure for the control to use and must
  // never be dereferenced here.
  wchar_t* remoteText = reinterpret_cast<wchar_t*>(block.address() + textOffset);
  const std::vector<wchar_t> blank(kTextChars, L'\0');

  TTTOOLINFOW info{};
  info.cbSize = sizeof info;
  info.lpszText = remoteText;
  bool ok = false;
  // Blanking the text area first keeps the previous tool's text from showing through when the
  // control writes none. TTM_ENUMTOOLSW returns 0 when no tool has this index, which also ends the
  // read.
  if (!block.Write(0, &info, sizeof info) ||
      !block.Write(textOffset, blank.data(), kTextChars * 2) ||
      !Send(tooltip, TTM_ENUMTOOLSW, index, reinterpret_cast<LPARAM>(block.address()), ok) || !ok ||
      !block.Read(0, &tool.info, sizeof tool.info)) {
    return false;
  }
  // Ask for the text separately: a tool whose text comes by callback has it
  // filled in only by TTM_GETTEXT.
  info = tool.info;
  // The structure read back identifies the tool by its hwnd and uId, which TTM_GETTEXTW needs. Its
  // lpszText may have been changed by the control, so it is pointed at the remote buffer again.
  info.cbSize = sizeof info;
  info.lpszText = remoteText;
  if (!block.Write(0, &info, sizeof info) ||
      !block.Write(textOffset, blank.data(), kTextChars * 2)) {
    return false;
  }
  // Only `ok` is checked here, so a tool without text still succeeds, with an empty string.
  Send(tooltip, TTM_GETTEXTW, kTextChars, reinterpret_cast<LPARAM>(block.address()), ok);
  std::vector<wchar_t> text(kTextChars, L'\0');
  if (!ok || !block.Read(textOffset, text.data(), kTextChars * 2)) {
    return false;
  }
  // Guarantees a terminator for the assignment below, which reads up to the first null.
  text.back() = L'\0';
  tool.text = text.data();
  return true;
}

// The tool whose tip is up (or was last up), or -1.
long long CurrentTool(HWND tooltip, const RemoteBlock& block) {
  const std::vector<wchar_t> blank(kTextChars, L'\0');
  TTTOOLINFOW info{};
  info.cbSize = sizeof info;
  info.lpszText = reinterpret_cast<wchar_t*>(block.address() + sizeof(TTTOOLINFOW));
  bool ok = false;
  if (!block.Write(0, &info, sizeof info) ||
      !block.Write(sizeof(TTTOOLINFOW), blank.data(), kTextChars * 2) ||
      !Send(tooltip, TTM_GETCURRENTTOOLW, 0, reinterpret_cast<LPARAM>(block.address()), ok) ||
      !ok || !block.Read(0, &info, sizeof info)) {
    return -1;
  }
  // The tool's uId, the same number that ListTools prints as tool=, so the two can be matched.
  return static_cast<long long>(info.uId);
}

// Keeps a multi-line tip on one output line: a CR LF pair between "a" and "b" comes out as a,
// backslash, n, b.
std::string Escaped(const std::string& text) {
  std::string result;
  for (char c : text) {
    if (c == '\n') {
      result += "\\n";
    } else if (c != '\r') {
      result += c;
    }
  }
  return result;
}

int ListTools(const std::vector<HWND>& tooltips, const RemoteBlock& block) {
  int status = 0;
  Put("tooltip_windows", static_cast<long long>(tooltips.size()));
  for (HWND tooltip : tooltips) {
    bool ok = false;
    const auto count = static_cast<int>(Send(tooltip, TTM_GETTOOLCOUNT, 0, 0, ok));
    PutLine("tooltip_window=" + Hex(reinterpret_cast<ULONG_PTR>(tooltip)) + " tools=" +
            std::to_string(count) + " visible=" + std::to_string(IsWindowVisible(tooltip) ? 1 : 0) +
            " current=" + std::to_string(CurrentTool(tooltip, block)));
    // `ok` still holds the outcome of TTM_GETTOOLCOUNT; a tooltip that did not answer prints
    // tools=0 and is passed over.
    for (int i = 0; ok && i < count; ++i) {
      Tool tool;
      if (!ReadTool(tooltip, block, i, tool)) {
        Put("error", "tool " + std::to_string(i) + " unreadable");
        // One unreadable tool does not stop the listing; the rest are still printed and the status
        // 2 is kept to the end.
        status = 2;
        continue;
      }
      const RECT& r = tool.info.rect;
      // The text goes last: it may hold blanks and runs to the end of the line.
      PutLine("tool=" + std::to_string(tool.info.uId) +
              " owner=" + Hex(reinterpret_cast<ULONG_PTR>(tool.info.hwnd)) +
              " flags=" + Hex(tool.info.uFlags) + " rect=" + std::to_string(r.left) + "," +
              std::to_string(r.top) + "," + std::to_string(r.right) + "," +
              std::to_string(r.bottom) + " text=" + Escaped(ToUtf8(tool.text)));
    }
  }
  return status;
}

}  // namespace

// A missing window is an answer, not a failure: it prints found=0 and returns 0. Status 2 means
// the process could not be opened, the block could not be allocated or some tool could not be
// read.
int TooltipsCommand(const std::wstring& windowClass) {
  HWND window = FindTopLevel(windowClass);
  Put("found", window != nullptr ? 1 : 0);
  if (window == nullptr) {
    return 0;
  }
  PutHex("hwnd", reinterpret_cast<ULONG_PTR>(window));
  DWORD pid = 0;
  const DWORD threadId = GetWindowThreadProcessId(window, &pid);
  // VM_OPERATION is needed to allocate and free the block, VM_READ and VM_WRITE to copy through
  // it.
  const UniqueHandle process(OpenProcess(
      PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE | PROCESS_QUERY_INFORMATION, FALSE,
      pid));
  if (process == nullptr) {
    Put("error", "OpenProcess " + std::to_string(GetLastError()));
    return 2;
  }
  // Declared after `process` so that it is destroyed first, while the handle it frees the memory
  // through is still open.
  const RemoteBlock block(process.get(), sizeof(TTTOOLINFOW) + kTextChars * sizeof(wchar_t));
  if (block.address() == nullptr) {
    Put("error", "VirtualAllocEx " + std::to_string(GetLastError()));
    return 2;
  }
  return ListTools(TooltipWindowsOfThread(threadId), block);
}

}  // namespace probe
