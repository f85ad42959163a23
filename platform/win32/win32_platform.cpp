#include "platform/win32/win32_platform.h"

#include <cmath>
#include <limits>
#include <string>

#include "clock_window/face_layout.h"
#include "platform/win32/registry.h"
#include "platform/win32/text.h"

namespace tavorin::win32 {

namespace {

// Twips to whole pixels, kept inside what a window position can hold.
int ToPixels(float twips) {
  const double pixels = std::nearbyint(static_cast<double>(twips) / kTwipsPerPixel);
  constexpr double kLimit = std::numeric_limits<int>::max() / 2;
  if (!(pixels > -kLimit)) return static_cast<int>(-kLimit);
  if (!(pixels < kLimit)) return static_cast<int>(kLimit);
  return static_cast<int>(pixels);
}

float ToTwips(LONG pixels) { return static_cast<float>(pixels) * kTwipsPerPixel; }

}  // namespace

Win32Platform::Win32Platform(HINSTANCE instance) : instance_(instance), pictures_(instance) {
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
}

Win32Platform::~Win32Platform() = default;

void Win32Platform::CreateWindows(MainFrm& main, AboutFrm& about) {
  about_ = &about;
  clock_ = std::make_unique<ClockWindow>(instance_, pictures_, main);
}

int Win32Platform::RunEventLoop() {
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

HelpWindow& Win32Platform::Help() {
  if (!help_) {
    help_ = std::make_unique<HelpWindow>(instance_, pictures_, *about_);
  }
  return *help_;
}

void Win32Platform::MakeSeeThrough() { clock_->MakeSeeThrough(); }

void Win32Platform::SetCellGlyph(int cell, int digit) {
  clock_->SetCellPicture(cell, pictures_.Glyph(digit));
}

void Win32Platform::SetCellTooltip(int cell, std::string_view text) {
  clock_->SetCellTooltip(cell, text);
}

void Win32Platform::SetTimerInterval(Timer timer, std::uint32_t milliseconds) {
  clock_->SetTimerInterval(timer, milliseconds);
}

float Win32Platform::Left() const { return ToTwips(clock_->Position().x); }

float Win32Platform::Top() const { return ToTwips(clock_->Position().y); }

void Win32Platform::SetLeft(float twips) { clock_->MoveTo(ToPixels(twips), clock_->Position().y); }

void Win32Platform::SetTop(float twips) { clock_->MoveTo(clock_->Position().x, ToPixels(twips)); }

void Win32Platform::ShowClockWindow() { clock_->Show(); }

void Win32Platform::HideClockWindow() { clock_->Hide(); }

void Win32Platform::SetTopMostBand(bool topMost) { clock_->SetTopMostBand(topMost); }

void Win32Platform::End() { ExitProcess(0); }

void Win32Platform::ShowHelpWindow() { Help().Show(); }

void Win32Platform::HideHelpWindow() { Help().Hide(); }

std::int16_t Win32Platform::HelpCheckState() { return Help().CheckState(); }

void Win32Platform::SetHelpCheckState(std::int16_t state) { Help().SetCheckState(state); }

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

std::string Win32Platform::GetSetting(std::string_view app, std::string_view section,
                                      std::string_view key, std::string_view fallback) const {
  std::wstring value;
  if (!ReadRegistryString(HKEY_CURRENT_USER, SettingsKeyPath(app, section), Widen(key), value)) {
    return std::string(fallback);
  }
  return Narrow(value);
}

void Win32Platform::SaveSetting(std::string_view app, std::string_view section,
                                std::string_view key, std::string_view value) {
  win32::WriteRegistryString(HKEY_CURRENT_USER, SettingsKeyPath(app, section), Widen(key),
                             Widen(value));
}

bool Win32Platform::WriteRegistryString(RegistryRoot root, std::string_view keyPath,
                                        std::string_view name, std::string_view data) {
  return win32::WriteRegistryString(RootKey(root), Widen(keyPath), Widen(name), Widen(data));
}

}  // namespace tavorin::win32
