#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test layer: native unit tests,
# the Win32 layer under Wine, and the real program end to end on a virtual display.
# Extra arguments go to ctest, e.g. `bash scripts/test.sh -L fast` for the Wine-free tiers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
ctest --test-dir "${TAVORIN_BUILD_DIR:-build}" --output-on-failure -j2 "$@"
