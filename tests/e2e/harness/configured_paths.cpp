#include "harness/configured_paths.h"

namespace tavorin::e2e {

const support::HarnessPaths& ConfiguredPaths() {
  static const support::HarnessPaths paths{TAVORIN_E2E_EXE, TAVORIN_E2E_PROBE, TAVORIN_E2E_ASSETS,
                                           TAVORIN_E2E_WINE_TEMPLATE, TAVORIN_E2E_ARTIFACTS};
  return paths;
}

const support::NativePaths& ConfiguredNativePaths() {
  static const support::NativePaths paths{TAVORIN_E2E_NATIVE_EXE, TAVORIN_E2E_ASSETS,
                                          TAVORIN_E2E_ARTIFACTS};
  return paths;
}

}  // namespace tavorin::e2e
