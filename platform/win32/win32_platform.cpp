#include "platform/win32/win32_platform.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/face_layout.h"
#include "platform/win32/desktop_words.h"
#include "platform/win32/install_location.h"
#include "platform/win32/registry.h"
#include "platform/win32/run_at_logon.h"
#include "platform/win32/text.h"

namespace tavorin::win32 {

namespace {

// Per session ("Local\"): another user's clock in another session is theirs.
constexpr wchar_t kOnlyClockName[] = L"Local\\Tavorin.Clock";

PixelRect ToPixelRect(const RECT& rect) {
  return PixelRect{rect.left, rect.top, rect.right, rect.bottom};
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC /*dc*/, LPRECT /*area*/, LPARAM found) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (GetMonitorInfoW(monitor, &info) != 0) {
    reinterpret_cast<std::vector<Monitor>*>(found)->push_back(
        Monitor{ToPixelRect(info.rcMonitor), ToPixelRect(info.rcWork)});
  }
  return TRUE;
}

// The clock window of another process of this session, or null.
HWND OtherClockWindow() {
  struct Search {
    DWORD self;
    HWND found;
  } search{GetCurrentProcessId(), nullptr};
  EnumWindows(
      [](HWND window, LPARAM data) -> BOOL {
        auto* wanted = reinterpret_cast<Search*>(data);
        wchar_t name[64]{};
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process != wanted->self && GetClassNameW(window, name, 64) > 0 &&
            std::wstring_view(name) == kClockWindowClass) {
          wanted->found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// The program as a Run value names it: by its final path, so that no link or short
// name an ordinary user could re-point stands in a Run value; machine-wide only when
// that final path lies under Program Files.
LogonProgram LogonProgramAt(const std::wstring& started) {
  if (const std::optional<std::wstring> final_path = FinalPath(started)) {
    return LogonProgram{*final_path, InProgramFiles(*final_path)};
  }
  return LogonProgram{started, false};
}

}  // namespace

Win32Platform::Win32Platform(HINSTANCE instance) : instance_(instance) {}

Win32Platform::~Win32Platform() = default;

void Win32Platform::Open(PlatformEvents& events) {
  events_ = &events;
  clock_ = std::make_unique<FaceWindow>(instance_, events);
}

int Win32Platform::Run(PlatformEvents& events) {
  Open(events);
  events.OnClockLoad();
  MSG message{};
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Tab, Enter and Esc work in the help window as in any dialog.
    if (help_ && IsDialogMessageW(help_->Handle(), &message)) {
      continue;
    }
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}

HWND Win32Platform::MakeHelpWindow() {
  if (!help_) {
    help_ = std::make_unique<HelpWindow>(instance_, *events_);
  }
  return help_->Handle();
}

void Win32Platform::MakeSeeThrough() { clock_->MakeSeeThrough(); }

void Win32Platform::UpdateFaceCells(const std::vector<FaceCellView>& changed) {
  clock_->UpdateFaceCells(changed);
}

void Win32Platform::SetTimerInterval(Timer timer, std::uint32_t milliseconds) {
  clock_->SetTimerInterval(timer, milliseconds);
}

PixelPoint Win32Platform::WindowPosition() const { return clock_->WindowPosition(); }

void Win32Platform::MoveWindowTo(PixelPoint topLeft) { clock_->MoveWindowTo(topLeft); }

void Win32Platform::ShowClockWindow() { clock_->Show(); }

void Win32Platform::HideClockWindow() { clock_->Hide(); }

void Win32Platform::SetTopMostBand(bool topMost) { clock_->SetTopMostBand(topMost); }

void Win32Platform::End() { ExitProcess(0); }

void Win32Platform::ShowHelpWindow(const HelpWindowView& view) {
  MakeHelpWindow();
  help_->Show(view);
}

void Win32Platform::HideHelpWindow() {
  if (help_) {
    help_->Hide();
  }
}

LocalTime Win32Platform::Now() const {
  SYSTEMTIME time{};
  GetLocalTime(&time);
  return LocalTime{time.wYear,   time.wMonth,  time.wDay,         time.wHour,
                   time.wMinute, time.wSecond, time.wMilliseconds};
}

std::string Win32Platform::ExecutablePath() const {
  // Paths may be longer than MAX_PATH: grow until the whole path fits.
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return {};
    }
    if (length < path.size()) {
      path.resize(length);
      return Narrow(path);
    }
    path.resize(path.size() * 2);
  }
}

std::optional<std::string> Win32Platform::ReadSetting(std::string_view key) const {
  std::wstring value;
  switch (ReadRegistryText(HKEY_CURRENT_USER, kSettingsKeyPath, Widen(key), value)) {
    case RegistryRead::kRead:
      return Narrow(value);
    case RegistryRead::kMissing:
    case RegistryRead::kNotText:  // no setting text: repaired by the next save
      break;
    case RegistryRead::kFailed:
      // The value may well be there: the default stands in for it while the clock
      // runs, but never replaces it.
      unreadSettings_.insert(std::string(key));
      break;
  }
  return std::nullopt;
}

void Win32Platform::WriteSetting(std::string_view key, std::string_view value) {
  if (unreadSettings_.contains(key)) {
    return;
  }
  const LSTATUS status =
      SetRegistryString(HKEY_CURRENT_USER, kSettingsKeyPath, Widen(key), Widen(value));
  if (status != ERROR_SUCCESS && !unsavedSetting_.Happened()) {
    unsavedSetting_ =
        StoreProblem{"HKEY_CURRENT_USER\\" + Narrow(kSettingsKeyPath), RegistryReason(status)};
  }
}

// Each value is in the registry as soon as it is written: the commit only reports.
StoreProblem Win32Platform::CommitSettings() { return std::exchange(unsavedSetting_, {}); }

LogonStart Win32Platform::SetStartAtLogon(bool on, std::string_view program) {
  // Only the user's press comes here: a start reads the Run values (StartAtLogon).
  const LogonStart start = WriteRunAtLogon(on, LogonProgramAt(Widen(program)));
  // A press that changed nothing was refused.
  const bool refused = on ? start == LogonStart::Off : start != LogonStart::Off;
  logonProblem_ = refused ? StoreProblem{"HKEY_CURRENT_USER\\" + Narrow(kRunKeyPath),
                                         "the registry refused the change"}
                          : StoreProblem{};
  return start;
}

LogonStart Win32Platform::StartAtLogon(std::string_view program) const {
  return ReadRunAtLogon(LogonProgramAt(Widen(program)));
}

void Win32Platform::ShowProblem(std::string_view message, ProblemNotePlace place) {
  problem_.Tell(instance_, message, POINT{place.below.x, place.below.y},
                POINT{place.above.x, place.above.y});
}

DesktopWords Win32Platform::Words() const { return kDesktopWords; }

void Win32Platform::HoldPointer(bool hold) { clock_->HoldPointer(hold); }

std::vector<Monitor> Win32Platform::Monitors() const {
  std::vector<Monitor> monitors;
  EnumDisplayMonitors(nullptr, nullptr, AddMonitor, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

ClaimOutcome Win32Platform::ClaimOnlyClock() {
  HANDLE mutex = CreateMutexW(nullptr, FALSE, kOnlyClockName);
  const DWORD error = GetLastError();
  onlyClock_.Reset(mutex);
  if (mutex == nullptr) {
    // Out of resources, or another object holds the name: the clock runs, better two
    // than none.
    return {OnlyClockClaim::CannotBeKept,
            "cannot make the session's lock (" + RegistryReason(static_cast<LSTATUS>(error)) + ")"};
  }
  return {error == ERROR_ALREADY_EXISTS ? OnlyClockClaim::HeldElsewhere : OnlyClockClaim::Held, {}};
}

RevealOutcome Win32Platform::RevealRunningClock(std::chrono::milliseconds patience) {
  // The running clock may still be starting: look for its window for a moment.
  constexpr DWORD kStep = 100;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  do {
    if (HWND other = OtherClockWindow(); other != nullptr) {
      // This start is the user's: it may hand the running clock the foreground.
      DWORD process = 0;
      GetWindowThreadProcessId(other, &process);
      AllowSetForegroundWindow(process);
      return PostMessageW(other, RevealMessage(), 0, 0) != 0 ? RevealOutcome::Shown
                                                             : RevealOutcome::Unreachable;
    }
    Sleep(kStep);
  } while (std::chrono::steady_clock::now() < deadline);
  return RevealOutcome::Unreachable;
}

}  // namespace tavorin::win32
