// When the user hears that a store of theirs could not be written, and in which
// words: at a store's first failure in a session, not again while it keeps failing,
// and again after a write to it went through (a later failure is news).
#pragma once

#include <array>
#include <string>

#include "platform/platform.h"

namespace tavorin {

// The user's stores; each is told of on its own.
enum class UserStore { Settings, StartAtLogon };

class ProblemNotice {
 public:
  // The message to tell for this outcome of a write to `store`; empty when there
  // is nothing to tell.
  std::string After(UserStore store, const StoreProblem& outcome);

 private:
  std::array<bool, 2> told_{};
};

// The message for a write to `store` kept out by `problem`: what, where and why.
std::string ProblemMessage(UserStore store, const StoreProblem& problem);

}  // namespace tavorin
