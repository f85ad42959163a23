/*
 * Turns the build's path macros into two path sets, each created on the first call and returned by
 * reference to the same static object ever after.
 */
#include "harness/configured_paths.h"

namespace tavorin::e2e {

const support::HarnessPaths& ConfiguredPaths() {
  static const support::HarnessPaths paths{TAVORIN_E2E_EXE, TAVORIN_E2E_PROBE, TAVORIN_E2E_ASSETS,
                                           TAVORIN_E2E_WINE_TEMPLATE, TAVORIN_E2E_ARTIFACTS};
  return paths;
}

const support::LinuxPaths& ConfiguredLinuxPaths() {
  static const support::LinuxPaths paths{TAVORIN_E2E_LINUX_EXE, TAVORIN_E2E_ASSETS,
                                         TAVORIN_E2E_ARTIFACTS};
  return paths;
}

}  // namespace tavorin::e2e
