/*
 * Raises the soft limits for open files and address space towards what a start needs, then words
 * the first one that still falls short; files are tested before memory, so one shortage is
 * reported at a time.
 */
#include "platform/posix/start_needs.h"

#include <sys/resource.h>

namespace tavorin::posix {

namespace {

// The soft limit of `resource` once raised towards `needed`; RLIM_INFINITY when none.
rlim_t RaisedLimit(int resource, rlim_t needed) {
  rlimit limit{};
  if (::getrlimit(resource, &limit) != 0) {
    return RLIM_INFINITY;  // cannot tell: let the start try
  }
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur < needed) {
    // A soft limit may not exceed the hard one: with soft 16, hard 32 and 64 needed, 32 is set and
    // returned, and the caller still reports the shortage.
    const rlim_t wanted =
        limit.rlim_max == RLIM_INFINITY || limit.rlim_max > needed ? needed : limit.rlim_max;
    rlimit raised{wanted, limit.rlim_max};
    if (::setrlimit(resource, &raised) == 0) {
      limit.rlim_cur = wanted;
    }
  }
  return limit.rlim_cur;
}

}  // namespace

std::string WhyTooLittleToStart() {
  if (const rlim_t files = RaisedLimit(RLIMIT_NOFILE, kFilesNeeded);
      files != RLIM_INFINITY && files < kFilesNeeded) {
    return "it needs to open " + std::to_string(kFilesNeeded) +
           " files at once, and this start may open only " + std::to_string(files) +
           " (see ulimit -n)";
  }
  if (const rlim_t space = RaisedLimit(RLIMIT_AS, kAddressSpaceNeeded);
      space != RLIM_INFINITY && space < kAddressSpaceNeeded) {
    return "it needs " + std::to_string(kAddressSpaceNeeded / 1024 / 1024) +
           " MiB of memory, and this start may use only " + std::to_string(space / 1024 / 1024) +
           " MiB (see ulimit -v)";
  }
  return {};
}

}  // namespace tavorin::posix
