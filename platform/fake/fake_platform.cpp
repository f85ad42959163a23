#include "platform/fake/fake_platform.h"

#include <utility>

namespace tavorin {

namespace {

std::string Joined(std::string_view a, std::string_view b, std::string_view c) {
  std::string joined(a);
  joined += '\\';
  joined += b;
  joined += '\\';
  joined += c;
  return joined;
}

}  // namespace

FakePlatform::FakePlatform() { cellGlyph.fill(-1); }

std::string FakePlatform::SettingKey(std::string_view key) {
  return Joined("Tavorin", "Settings", key);
}

std::vector<std::string> FakePlatform::LogOf(std::string_view prefix) const {
  std::vector<std::string> entries;
  for (const std::string& entry : log) {
    if (entry.starts_with(prefix)) {
      entries.push_back(entry);
    }
  }
  return entries;
}

int FakePlatform::IndexOf(std::string_view prefix, int from) const {
  for (int i = from; i < static_cast<int>(log.size()); ++i) {
    if (log[i].starts_with(prefix)) {
      return i;
    }
  }
  return -1;
}

void FakePlatform::Record(std::string entry) { log.push_back(std::move(entry)); }

void FakePlatform::CreateHelp() {
  if (!helpCreated) {
    helpCreated = true;
    Record("CreateHelpWindow");
  }
}

LocalTime FakePlatform::Now() const {
  ++clockReadCount;
  if (!readings.empty()) {
    now = readings.front();
    readings.pop_front();
  }
  return now;
}

void FakePlatform::MakeSeeThrough() {
  seeThrough = true;
  Record("MakeSeeThrough");
}

void FakePlatform::SetCellGlyph(int cell, int digit) {
  cellGlyph.at(cell) = digit;
  Record("SetCellGlyph " + std::to_string(cell) + " " + std::to_string(digit));
}

void FakePlatform::SetCellTooltip(int cell, std::string_view text) {
  cellTooltip.at(cell) = std::string(text);
  Record("SetCellTooltip " + std::to_string(cell) + " " + std::string(text));
}

void FakePlatform::SetTimerInterval(Timer timer, std::uint32_t milliseconds) {
  timerInterval[timer] = milliseconds;
  Record(std::string("SetTimerInterval ") + (timer == Timer::Timer1 ? "Timer1 " : "Timer2 ") +
         std::to_string(milliseconds));
}

void FakePlatform::SetLeft(float twips) {
  left = twips;
  Record("SetLeft " + std::to_string(twips));
}

void FakePlatform::SetTop(float twips) {
  top = twips;
  Record("SetTop " + std::to_string(twips));
}

void FakePlatform::ShowClockWindow() {
  clockVisible = true;
  Record("ShowClockWindow");
}

void FakePlatform::HideClockWindow() {
  clockVisible = false;
  Record("HideClockWindow");
}

void FakePlatform::SetTopMostBand(bool topMostBand) {
  topMost = topMostBand;
  clockVisible = true;
  Record(std::string("SetTopMostBand ") + (topMostBand ? "true" : "false"));
}

void FakePlatform::End() {
  ended = true;
  Record("End");
}

void FakePlatform::ShowHelpWindow() {
  CreateHelp();
  helpVisible = true;
  ++helpShowCount;
  Record("ShowHelpWindow");
}

void FakePlatform::HideHelpWindow() {
  CreateHelp();
  helpVisible = false;
  Record("HideHelpWindow");
}

std::int16_t FakePlatform::HelpCheckState() {
  CreateHelp();
  return helpCheck;
}

void FakePlatform::SetHelpCheckState(std::int16_t state) {
  CreateHelp();
  helpCheck = state;
  Record("SetHelpCheckState " + std::to_string(state));
}

std::string FakePlatform::GetSetting(std::string_view app, std::string_view section,
                                     std::string_view key, std::string_view fallback) const {
  const auto found = store.find(Joined(app, section, key));
  return found == store.end() ? std::string(fallback) : found->second;
}

void FakePlatform::SaveSetting(std::string_view app, std::string_view section, std::string_view key,
                               std::string_view value) {
  store[Joined(app, section, key)] = std::string(value);
  Record("SaveSetting " + std::string(key) + " " + std::string(value));
}

bool FakePlatform::WriteRegistryString(RegistryRoot root, std::string_view keyPath,
                                       std::string_view name, std::string_view data) {
  const std::string rootName = root == RegistryRoot::LocalMachine ? "HKLM" : "HKCU";
  Record("WriteRegistryString " + rootName + " " + std::string(data));
  if (root == RegistryRoot::LocalMachine && machineKeyRefuses) {
    return false;
  }
  registry[Joined(rootName, keyPath, name)] = std::string(data);
  return true;
}

}  // namespace tavorin
