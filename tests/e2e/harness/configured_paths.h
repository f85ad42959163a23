// Where this build keeps the programs, pictures and Wine template the end-to-end
// and soak tests run with.
#pragma once

#include "support/linux_clock.h"
#include "support/wine_clock.h"

namespace tavorin::e2e {

const support::HarnessPaths& ConfiguredPaths();
// The Linux clock; an empty exe where this build has none.
const support::LinuxPaths& ConfiguredLinuxPaths();

}  // namespace tavorin::e2e
