// When the user hears of a problem, in which words, and where: a store of theirs that
// could not be written (at its first failure in a session, not again while it keeps
// failing, and again after a write to it went through: a later failure is news), and a
// claim of the one clock that cannot hold. Both programs tell it the same way.
#pragma once

#include <array>
#include <chrono>
#include <string>
#include <string_view>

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

// How long a second start waits for the running clock to take its request.
inline constexpr std::chrono::seconds kRevealPatience{5};
// The message for a claim of the one clock that cannot be kept; empty for any other.
std::string OnlyClockMessage(const ClaimOutcome& claim);
// The message for a second start whose running clock did not come into view; empty when
// it did.
std::string RevealMessage(RevealOutcome outcome);

// The gap between the face and the note, pixels.
inline constexpr int kNoteGap = 4;
// Where the note stands beside the face at `face` (desktop pixels): under the whole face
// from its left end, or over it where the screen has no room below.
ProblemNotePlace NoteBeside(const PixelRect& face);

// Tells `message` the one way both programs do: on the standard error (where a terminal,
// a session log or a service manager keeps it) and in the note beside the face.
void TellUser(Platform& platform, std::string_view message, const PixelRect& faceOnScreen);
// On the standard error alone: for a start that ends before its face shows.
void PrintForUser(std::string_view message);

}  // namespace tavorin
