// The clock program's time, shifted by libfaketime: an offset in a file that the
// program reads at every call, so the time jumps while the program runs and
// then runs on. Without libfaketime the program keeps the real time.
#pragma once

#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "support/face_reader.h"

namespace tavorin::soak {

class FakedClock {
 public:
  // `library` empty: no faking.
  FakedClock(std::string library, std::filesystem::path offsetFile);

  [[nodiscard]] bool faking() const { return !library_.empty(); }
  // What to add to the clock program's environment.
  [[nodiscard]] std::map<std::string, std::string> Environment() const;
  // From now on the program's clock reads `localTime` ("YYYY-MM-DD hh:mm:ss") and runs on.
  void JumpTo(const std::string& localTime);
  void BackToRealTime();
  // The faces the program may show now: its time of the last two seconds.
  [[nodiscard]] std::vector<std::string> Candidates(support::DateOrder order) const;
  [[nodiscard]] std::string Describe() const;

 private:
  void Write() const;

  std::string library_;
  std::filesystem::path file_;
  std::time_t offset_ = 0;
  std::string target_ = "real time";
};

}  // namespace tavorin::soak
