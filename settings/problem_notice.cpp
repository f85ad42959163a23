#include "settings/problem_notice.h"

namespace tavorin {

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

}  // namespace tavorin
