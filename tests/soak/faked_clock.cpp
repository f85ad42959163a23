/*
 * Holds one offset from real time that both drives the program and predicts its face: changes are
 * written to the file named in Environment, while Candidates adds the same offset to the present
 * time.
 */
#include "soak/faked_clock.h"

#include <fstream>
#include <stdexcept>

namespace tavorin::soak {

FakedClock::FakedClock(std::string library, std::filesystem::path offsetFile)
    : library_(std::move(library)), file_(std::move(offsetFile)) {
  // Puts "+0" in the file before a program can be started with Environment.
  Write();
}

std::map<std::string, std::string> FakedClock::Environment() const {
  if (!faking()) {
    return {};
  }
  // Timers run on the monotonic clock, which stays real.
  return {{"LD_PRELOAD", library_},
          {"FAKETIME_TIMESTAMP_FILE", file_.string()},
          {"FAKETIME_NO_CACHE", "1"},
          {"FAKETIME_DONT_FAKE_MONOTONIC", "1"}};
}

void FakedClock::Write() const {
  // A relative offset in seconds: the faked clock runs exactly as fast as the real one.
  std::ofstream(file_) << (offset_ < 0 ? "" : "+") << offset_ << "\n";
}

void FakedClock::JumpTo(const std::string& localTime) {
  if (!faking()) {
    return;
  }
  std::tm local{};
  if (strptime(localTime.c_str(), "%Y-%m-%d %H:%M:%S", &local) == nullptr) {
    throw std::invalid_argument("not a local time: " + localTime);
  }
  // Leaves mktime to work out whether summer time applies on that date.
  local.tm_isdst = -1;
  // If it is really 12:00:00 and the target is 12:05:00 that day, the offset is 300 and the file
  // gets "+300".
  offset_ = std::mktime(&local) - std::time(nullptr);
  target_ = localTime;
  Write();
}

void FakedClock::BackToRealTime() {
  offset_ = 0;
  target_ = "real time";
  Write();
}

std::vector<std::string> FakedClock::Candidates(support::DateOrder order) const {
  const std::time_t now = std::time(nullptr) + offset_;
  return support::FaceTextsBetween(now - 2, now, order);
}

std::string FakedClock::Describe() const {
  return faking() ? "faked clock from " + target_ : "real clock (libfaketime not installed)";
}

}  // namespace tavorin::soak
