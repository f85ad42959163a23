#!/usr/bin/env bash
# Installs what is missing, builds everything (the suite preset) and runs every test layer:
# native unit tests, the Win32 layer under Wine, and the real programs end to end on virtual
# displays. Extra arguments go to ctest, e.g. `bash scripts/test.sh -L fast` for the Wine-free
# tiers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh test
bash scripts/build.sh suite
ctest --preset suite "$@"
