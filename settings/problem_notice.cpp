/*
 * Turns the outcomes of saving, of claiming the one clock and of revealing a running one into
 * messages, where an empty string means there is nothing to tell. ProblemNotice remembers for each
 * store whether its failure was already told; the free functions keep no state. Telling the user
 * prints the message first, then hands it to the platform with two places beside the face.
 */
#include "settings/problem_notice.h"

#include <algorithm>
#include <cstdio>

#include "core/face_layout.h"

namespace tavorin {

// For failure, failure, success, failure on one store the results are message, empty, empty,
// message, since the success clears the flag.
std::string ProblemNotice::After(UserStore store, const StoreProblem& outcome) {
  bool& told = told_.at(static_cast<std::size_t>(store));
  if (!outcome.Happened()) {
    told = false;
    return {};
  }
  if (told) {
    return {};
  }
  told = true;
  return ProblemMessage(store, outcome);
}

std::string ProblemMessage(UserStore store, const StoreProblem& problem) {
  if (store == UserStore::Settings) {
    return "Tavorin could not save its settings in " + problem.place + ": " + problem.reason +
           ". Changes last only until the clock ends.";
  }
  return "Tavorin could not change its start at logon in " + problem.place + ": " + problem.reason +
         ".";
}

std::string OnlyClockMessage(const ClaimOutcome& claim) {
  if (claim.claim != OnlyClockClaim::CannotBeKept) {
    return {};
  }
  return "Tavorin cannot make sure only one clock runs on this display: " + claim.reason +
         ". A second start will open a second clock.";
}

std::string RevealMessage(RevealOutcome outcome) {
  std::string why;
  switch (outcome) {
    case RevealOutcome::Shown:
      return {};
    case RevealOutcome::NoAnswer:
      why = "did not answer within " + std::to_string(kRevealPatience.count()) +
            " seconds: it may be stopped or hung";
      break;
    case RevealOutcome::Unreachable:
      why = "cannot be reached";
      break;
  }
  return "Tavorin is already running on this display, but that clock " + why +
         ". End it, then start Tavorin again.";
}

// With left 10, top 60 and bottom 100, the two places are (10, 104) and (10, 56).
ProblemNotePlace NoteBeside(const PixelRect& face) {
  // The note is of the clock as a whole, not of one hot spot: it stands against the
  // whole face, where the eye that reads the face goes on down.
  return {{face.left, face.bottom + kNoteGap}, {face.left, face.top - kNoteGap}};
}

void PrintForUser(std::string_view message) {
  // The precision bounds the read, because a string_view need not end in a null character.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(message.size()), message.data());
}

void TellUser(Platform& platform, std::string_view message, const PixelRect& faceOnScreen) {
  PrintForUser(message);
  platform.ShowProblem(message, NoteBeside(faceOnScreen));
}

}  // namespace tavorin
