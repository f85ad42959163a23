// Where this build keeps the programs, pictures and Wine template the end-to-end
// and soak tests run with.
#pragma once

#include "support/wine_clock.h"

namespace tavorin::e2e {

const support::HarnessPaths& ConfiguredPaths();

}  // namespace tavorin::e2e
