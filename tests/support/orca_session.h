// A real screen reader for one test's display: Orca, speaking through speech-dispatcher
// and espeak-ng to a null sound device, with every utterance read back from its debug
// file as it comes. It joins the display's session and accessibility bus as a blind
// user's Orca does, and hears the desktop's keys. Orca allows one of it per user on the
// machine: tests that use it hold a CTest resource lock (orca). It ignores SIGTERM and is
// ended with SIGKILL, by its id, as is speech-dispatcher's group.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace tavorin::support {

class OrcaSession {
 public:
  // On X display `display` and D-Bus session `sessionBus` (which carries the
  // accessibility bus's launcher); its home under `work`, its logs in `evidence`.
  // Running and speaking on return; throws when Orca did not say it started.
  OrcaSession(const std::string& display, const std::string& sessionBus,
              const std::filesystem::path& work, const std::filesystem::path& evidence);
  ~OrcaSession();
  OrcaSession(const OrcaSession&) = delete;
  OrcaSession& operator=(const OrcaSession&) = delete;

  // Everything Orca said since it started, one utterance a line, in order.
  [[nodiscard]] std::vector<std::string> Said() const;
  // Where "from now on" starts, for Heard and HearsSoon.
  [[nodiscard]] std::size_t Mark() const { return Said().size(); }
  // What it said from `from` on.
  [[nodiscard]] std::vector<std::string> HeardSince(std::size_t from) const;
  // Whether an utterance from `from` on, within `timeout`, holds `words`.
  bool Hears(const std::string& words, std::size_t from, std::chrono::milliseconds timeout) const;
  // What it said from `from` on, as one text for a failure message.
  [[nodiscard]] std::string Transcript(std::size_t from) const;

 private:
  std::filesystem::path debugFile_;
  std::unique_ptr<ChildProcess> speech_;
  std::unique_ptr<ChildProcess> orca_;
};

}  // namespace tavorin::support
